// The shortcut list of the formatting guide and the keyboard-shortcut dialog.
import { FORMAT_COMMANDS, type FormatId } from "../format/format-commands";
import { shortcutKeysText } from "./shortcut-keys";

export interface ShortcutEntry {
  group: string;
  label: string;
  keys: string;
  /** The formatting command the entry applies, when it is one. */
  format?: FormatId;
}

export interface ShortcutGroup {
  group: string;
  entries: ShortcutEntry[];
}

export const GROUP_ORDER: readonly string[] = ["Workspace", "Navigation", "Tabs & panes", "Editing", "Formatting", "Lists & menus"];

export const NO_MATCH = "No shortcuts match.";

const LISTS_AND_MENUS: readonly (readonly [string, string])[] = [
  ["Lock protected vault", "Ctrl / ⌘ + Shift + L"],
  ["Move focus / move back", "Tab / Shift + Tab"],
  ["Move through a list or menu", "↑ ↓ · Home / End"],
  ["Open focused item / activate button", "Enter / Space"],
  ["Actions for focused entry", "Shift + F10 / Menu key"],
  ["Select note / extend selection", "Space / Shift + Space"],
  ["Focus selected note actions", "Alt + Enter"],
  ["Reorder tab", "Alt + Shift + ← / →"],
  ["Move tab to another pane", "Shift + F10 → menu"],
  ["Reorder bookmark or folder entry", "Alt + ↑ / ↓"],
  ["Reorder rail tool / switch rail area", "Alt + Shift + ↑ ↓ / ← →"],
  ["Close top menu or cancel edit", "Escape"],
];

/** The workspace's entries (when it gives them), the formatting commands, then lists and menus. */
export function shortcutEntries(apple: boolean, workspace: readonly ShortcutEntry[] = []): ShortcutEntry[] {
  const platformKeys = (keys: string) => keys.replaceAll("Ctrl / ⌘", apple ? "⌘" : "Ctrl");
  return [
    ...workspace.map((entry) => ({ ...entry, keys: platformKeys(entry.keys) })),
    ...FORMAT_COMMANDS.map(
      (command): ShortcutEntry => ({ group: "Formatting", label: command.label, keys: shortcutKeysText(command.key, apple), format: command.id }),
    ),
    ...LISTS_AND_MENUS.map(([label, keys]): ShortcutEntry => ({ group: "Lists & menus", label, keys: platformKeys(keys) })),
  ];
}

/** The entries whose label, group and keys hold the query, by group in the list's order; empty groups left out. */
export function filterShortcuts(entries: readonly ShortcutEntry[], query: string): ShortcutGroup[] {
  const wanted = query.trim().toLowerCase();
  const groups = new Map<string, ShortcutEntry[]>(GROUP_ORDER.map((group) => [group, []]));
  for (const entry of entries) {
    if (wanted && !`${entry.label} ${entry.group} ${entry.keys}`.toLowerCase().includes(wanted)) continue;
    let list = groups.get(entry.group);
    if (!list) groups.set(entry.group, (list = []));
    list.push(entry);
  }
  return [...groups].filter(([, list]) => list.length > 0).map(([group, list]) => ({ group, entries: list }));
}
