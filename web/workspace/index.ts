// The notes workspace's tabs, panes and keys as plain data and functions. Nothing here touches the DOM.
export { isEmptyTab, newEmptyTab } from "./tab-ids";
export { readPinned } from "./pinned";
export { nextUntitledTitle } from "./untitled";
export type { Layout, LayoutResult, PaneGroup } from "./layout";
export { moveTab, type TabTarget } from "./move-tab";
export { closeTab, closeTabs, removeTab, type CloseScope } from "./close-tabs";
export { closePane, joinPanes, showInPane } from "./panes";
export { followRoute } from "./follow-route";
export { TAB_GAP, tabDensity, tabEndSpacer, tabListWidth, tabWidth } from "./tab-width";
export { createPaneHistory, PANE_HISTORY_LIMIT, type PaneHistory, type SkipEntry } from "./pane-history";
export {
  shortcutIdOf,
  shortcutIdOfPress,
  shortcutVerdict,
  WORKSPACE_SHORTCUTS,
  workspaceShortcut,
  type ShortcutContext,
  type ShortcutFocus,
  type ShortcutGroup,
  type ShortcutVerdict,
  type WorkspaceOverlay,
  type WorkspacePress,
  type WorkspaceShortcut,
  type WorkspaceShortcutId,
} from "./shortcuts";
export {
  DROP_CAPTIONS,
  dropPreview,
  edgeScrollStep,
  edgeZone,
  liftPosition,
  releaseReorder,
  STACKED_WIDTH,
  tabDropTarget,
  type Box,
  type PaneBoxes,
  type Point,
  type Size,
  type TabDrop,
  type TabDropInput,
  type TabDropTarget,
} from "./tab-drop";
export {
  PANE_NAMES,
  paneMenu,
  paneMenuLabel,
  TAB_MENU_LABEL,
  tabMenu,
  type AppCommand,
  type MenuAction,
  type MenuEntry,
  type PaneMenuAction,
  type PaneMenuInput,
  type TabMenuAction,
  type TabMenuInput,
} from "./tab-menus";
export { breadcrumb, type Crumb, type PaneView } from "./pane/breadcrumb";
export { newTabNotes, NEW_TAB_LIMIT } from "./new-tab/new-tab-notes";
export { BUILT_IN_TEMPLATES, type BuiltInTemplate } from "./new-tab/templates";
export { allNotes, byUpdate, type AllNotes } from "./library/all-notes";
export { DETAILS_TABS, noteFacts, outlineOf, stampLabel, tabAfterKey, type NoteFacts, type OutlineEntry } from "./details/details";
export { workspaceShortcutGroups, writtenKey } from "./keys/shortcut-groups";
export { defaultRail, drawnRail, isRailId, moveRailTool, RAIL_IDS, RAIL_LOCK, readRail, type RailArea, type RailId, type RailOrder } from "./rail";
export { readTreeSort, sortChildren, TREE_SORT_LABELS, TREE_SORTS, type TreeSort } from "./tree-sort";
export { defaultOpenFolders, folderCounts, NEW_FOLDER_ROW, treeKey, treeRows, type TreeRow, type TreeRowKind, type TreeRowsInput } from "./tree-rows";
export { clearSelection, EMPTY_SELECTION, selectAll, selectRange, setVisible, toggleRow, type TreeSelection } from "./tree-selection";
export { entryMenu, entryMenuLabel, isFixedFolder, STAYS_HERE, type EntryAction, type EntryList, type EntryMenuInput, type EntryMenuItem } from "./entry-menu";
export { bulkDeleteDialog, deleteBlock, deleteRequest, type BulkDeleteDialog, type DeleteAlt, type DeleteRequest } from "./delete-request";
export { dropPlacement, PLACEMENT_CAPTIONS, PLACEMENT_SLOP, type Placement, type PlacementInput, type PlacementPoint, type PlacementRow } from "./tree-placement";
export { opOffered } from "./op-offered";
export { COMPUTED_NAME, entryLink, entryName, renameCall, routePath, showsRoute, stepPlacement, type OpCall } from "./entries/entry-calls";
export { arrangeHint, contentsLine, CREATE_FAILED as FOLDER_CREATE_FAILED, CUSTOM_ORDER_ONLY, EMPTY_FOLDER, PAGE_ACTIONS_OWNER } from "./folder/folder-page";
export { parentOf as pageParent } from "./pane/parent-of";
export { allExpanded, anyOwnFolderOpen, dateLine, hasOwnFolders, treeKeyAction, type TreeKey, type TreeKeyAction } from "./files/files-tree";
