// The workspace's keys as groups of the keyboard-shortcut dialog.
import type { ExtraShortcutGroup, ShortcutRow } from "../../editor/shortcuts/shortcut-list";
import { WORKSPACE_SHORTCUTS, type ShortcutGroup, type WorkspaceShortcutId } from "../shortcuts";

const GROUPS: readonly ShortcutGroup[] = ["Workspace", "Tabs & panes", "Navigation", "Editing"];

const WRITTEN: Readonly<Record<string, string>> = {
  mod: "Mod",
  alt: "Alt",
  shift: "Shift",
  tab: "Tab",
  backslash: "\\",
  comma: ",",
  period: ".",
  backquote: "`",
};

/** A normalised combo in the editor's written form: "mod+shift+backslash" → "Mod-Shift-\". */
export function writtenKey(combo: string): string {
  return combo
    .split("+")
    .map((part) => WRITTEN[part] ?? (/^f\d+$/.test(part) ? part.toUpperCase() : part))
    .join("-");
}

/**
 * The dialog's groups of workspace keys in table order; `shows` leaves out keys whose feature
 * is not there yet.
 */
export function workspaceShortcutGroups(shows: (id: WorkspaceShortcutId) => boolean = () => true): ExtraShortcutGroup[] {
  return GROUPS.map((title) => ({
    title,
    rows: WORKSPACE_SHORTCUTS.filter((s) => s.group === title && shows(s.id)).map(
      (s): ShortcutRow => ({ label: s.label, keys: s.combos.map(writtenKey) }),
    ),
  })).filter((group) => group.rows.length > 0);
}
