// The entries of a tab's menu and of a pane's actions menu, as data: each says
// what it stands for, and why it cannot run now (false when it can).
import { groupOf, MAX_PANES, type PaneGroup } from "./layout";
import type { TabTarget } from "./move-tab";
import { isEmptyTab } from "./tab-ids";

export interface MenuAction<A> {
  label: string;
  action: A;
  disabled: string | false;
  hint?: string;
  /** A key of the workspace's shortcut table, such as "Mod-t". */
  key?: string;
}

export type MenuEntry<A> = MenuAction<A> | { separator: true };

const SEPARATOR = { separator: true } as const;

export const PANE_NAMES = ["First", "Second", "Third"] as const;

export const TAB_MENU_LABEL = "Tab actions";

export function paneMenuLabel(pane: number): string {
  return `${PANE_NAMES[pane - 1] ?? PANE_NAMES[0]} pane actions`;
}

export type TabMenuAction =
  | { op: "move"; target: TabTarget }
  | { op: "pin" }
  | { op: "unpin" }
  | { op: "side-pane" }
  | { op: "new-window" }
  | { op: "move-to-window" };

export interface TabMenuInput {
  layout: readonly PaneGroup[];
  id: string;
  pinned: Iterable<string>;
  /** Whether the app can open note windows. */
  noteWindows: boolean;
}

const entry = <A>(label: string, action: A, disabled: string | false = false, extra: { hint?: string; key?: string } = {}): MenuAction<A> => ({
  label,
  action,
  disabled,
  ...extra,
});

/** The "Tab actions" menu; none for a New tab or a tab no pane holds. */
export function tabMenu({ layout, id, pinned, noteWindows }: TabMenuInput): MenuEntry<TabMenuAction>[] {
  const index = groupOf(layout, id);
  if (index < 0 || isEmptyTab(id)) return [];
  const pane = index + 1;
  const full = layout.length >= MAX_PANES;

  const entries: MenuEntry<TabMenuAction>[] = layout.flatMap((_, i) =>
    i === index ? [] : [entry(`Move to pane ${i + 1}`, { op: "move" as const, target: { pane: i + 1, kind: "move" as const } })],
  );
  // A lone tab cannot split off its own pane, however many tabs other panes hold.
  const alone = layout[index]!.ids.length < 2;
  entries.push(
    entry<TabMenuAction>("Move to new pane", { op: "move", target: { pane, kind: "split", edge: "after" } }, full ? "Up to three panes are open." : alone ? "Open another tab first." : false),
  );
  entries.push(new Set(pinned).has(id) ? entry<TabMenuAction>("Unpin tab", { op: "unpin" }) : entry<TabMenuAction>("Pin tab", { op: "pin" }));
  const visible = layout.some((group) => group.active === id);
  entries.push(
    entry<TabMenuAction>("Open in side pane", { op: "side-pane" }, visible ? "Already visible in a pane." : full ? "Three panes are already open." : false),
  );
  if (noteWindows) {
    entries.push(entry<TabMenuAction>("Open in new window", { op: "new-window" }), entry<TabMenuAction>("Move to new window", { op: "move-to-window" }));
  }
  return entries;
}

export type PaneMenuAction =
  | { op: "new-tab" }
  | { op: "new-note" }
  | { op: "new-pane" }
  | { op: "new-window"; id: string }
  | { op: "close-tabs"; scope: "others" | "right" | "unpinned" }
  | { op: "close-pane" }
  | { op: "join-panes" }
  | { op: "focus-mode" }
  | { op: "help" }
  | { op: "all-notes" }
  | { op: "settings" }
  | { op: "app"; id: string };

export interface AppCommand {
  id: string;
  label: string;
  hint?: string;
  disabled?: string | false;
}

export interface PaneMenuInput {
  layout: readonly PaneGroup[];
  /** Numbered from 1. */
  pane: number;
  pinned: Iterable<string>;
  noteWindows: boolean;
  /** Whether focus mode is on; the entry is left out while the option is missing. */
  focusMode?: boolean;
  allNotes?: boolean;
  /** Whether Settings can open now. */
  settings?: boolean;
  /** Commands of the app, such as Back up and Lock, listed last. */
  appCommands?: readonly AppCommand[];
}

/** Why closing tabs of a pane would close nothing, or false when it would close some. */
function closeReasons(group: PaneGroup, pins: ReadonlySet<string>): Record<"others" | "right" | "unpinned", string | false> {
  const shownAt = group.active === null ? -1 : group.ids.indexOf(group.active);
  const unpinned = (id: string) => !pins.has(id);
  return {
    others: shownAt < 0 ? "No active note tab." : group.ids.some((id, i) => i !== shownAt && unpinned(id)) ? false : "No other unpinned tabs.",
    right: shownAt >= 0 && group.ids.slice(shownAt + 1).some(unpinned) ? false : "No unpinned tabs to the right.",
    unpinned: group.ids.some(unpinned) ? false : "No unpinned tabs.",
  };
}

/** The "{which} pane actions" menu; none for a pane that is gone. */
export function paneMenu(input: PaneMenuInput): MenuEntry<PaneMenuAction>[] {
  const { layout, pane } = input;
  const group = Number.isInteger(pane) ? layout[pane - 1] : undefined;
  if (!group) return [];
  const why = closeReasons(group, new Set(input.pinned));
  const e = entry<PaneMenuAction>;

  const entries: MenuEntry<PaneMenuAction>[] = [
    e("New tab", { op: "new-tab" }, false, { key: "Mod-t" }),
    e("New note", { op: "new-note" }, false, { key: "Mod-n" }),
    e("Open new pane", { op: "new-pane" }, layout.length >= MAX_PANES ? "Up to three panes are open." : false),
  ];
  if (input.noteWindows && group.active !== null) entries.push(e("Open active tab in new window", { op: "new-window", id: group.active }));
  entries.push(
    SEPARATOR,
    e("Close other tabs", { op: "close-tabs", scope: "others" }, why.others),
    e("Close tabs to the right", { op: "close-tabs", scope: "right" }, why.right),
    e("Close all unpinned tabs", { op: "close-tabs", scope: "unpinned" }, why.unpinned),
  );
  if (layout.length >= 2) {
    entries.push(
      e("Close pane", { op: "close-pane" }, false, { hint: "Move its tabs into another pane" }),
      e("Close other panes", { op: "join-panes" }, false, { hint: "Keep all tabs in this pane" }),
    );
  }
  entries.push(SEPARATOR);
  if (input.focusMode !== undefined) {
    entries.push(e(input.focusMode ? "Exit focus mode" : "Enter focus mode", { op: "focus-mode" }, false, { key: "Mod-Alt-Shift-f" }));
  }
  entries.push(e("Keyboard shortcuts", { op: "help" }, false, { key: "F1" }));
  if (input.allNotes) entries.push(e("All notes", { op: "all-notes" }, false, { key: "Mod-Alt-a" }));
  if (input.settings) entries.push(e("Settings", { op: "settings" }, false, { key: "Mod-," }));
  const commands = input.appCommands ?? [];
  if (commands.length > 0) entries.push(SEPARATOR);
  for (const command of commands) {
    entries.push(e(command.label, { op: "app", id: command.id }, command.disabled ?? false, command.hint === undefined ? {} : { hint: command.hint }));
  }
  return entries;
}
