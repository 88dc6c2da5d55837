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

/** A row given by another part of the app: keys written like the editor's (`Mod-Shift-t`), several being alternatives. */
export interface ShortcutRow {
  label: string;
  keys: readonly string[];
}

/** A group shown before the editor's own. */
export interface ExtraShortcutGroup {
  title: string;
  rows: readonly ShortcutRow[];
}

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

/** The extra groups' entries (when given), the formatting commands, then lists and menus. */
export function shortcutEntries(apple: boolean, extra: readonly ExtraShortcutGroup[] = []): ShortcutEntry[] {
  const platformKeys = (keys: string) => keys.replaceAll("Ctrl / ⌘", apple ? "⌘" : "Ctrl");
  return [
    ...extra.flatMap((group) =>
      group.rows.map((row): ShortcutEntry => ({ group: group.title, label: row.label, keys: row.keys.map((key) => shortcutKeysText(key, apple)).join(" / ") })),
    ),
    ...FORMAT_COMMANDS.map(
      (command): ShortcutEntry => ({ group: "Formatting", label: command.label, keys: shortcutKeysText(command.key, apple), format: command.id }),
    ),
    ...LISTS_AND_MENUS.map(([label, keys]): ShortcutEntry => ({ group: "Lists & menus", label, keys: platformKeys(keys) })),
  ];
}

/** The entries whose label, group and keys hold the query, by group in the order groups first appear; empty groups left out. */
export function filterShortcuts(entries: readonly ShortcutEntry[], query: string): ShortcutGroup[] {
  const wanted = query.trim().toLowerCase();
  const groups = new Map<string, ShortcutEntry[]>();
  for (const entry of entries) {
    if (wanted && !`${entry.label} ${entry.group} ${entry.keys}`.toLowerCase().includes(wanted)) continue;
    let list = groups.get(entry.group);
    if (!list) groups.set(entry.group, (list = []));
    list.push(entry);
  }
  return [...groups].map(([group, list]) => ({ group, entries: list }));
}
