// The workspace's keys on the page: the listener, what is open, the F6 regions and the dialog's groups.
export { installWorkspaceKeys, OWN_HISTORY_ATTRIBUTE, type WorkspaceAction, type WorkspaceKeysOptions } from "./workspace-keys";
export { workspaceOverlays } from "./overlays";
export { appRegions, cycleRegion, focusPane, focusRegion } from "./regions";
export { workspaceShortcutGroups, writtenKey } from "./shortcut-groups";
