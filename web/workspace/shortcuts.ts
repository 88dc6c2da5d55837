// The notes workspace's own keys, looked up before the shortcut engine's bindings.
import { comboOfEvent, normalise, typedWithAltGraph, type KeyPress } from "../frame/shortcuts/combo";

export type WorkspaceOverlay =
  | "palette"
  | "shortcut-dialog"
  | "menu"
  | "picker"
  | "confirmation"
  | "date-picker"
  | "sheet"
  | "formatting-guide"
  | "formatting-menu";

const ALL_OVERLAYS: readonly WorkspaceOverlay[] = [
  "palette",
  "shortcut-dialog",
  "menu",
  "picker",
  "confirmation",
  "date-picker",
  "sheet",
  "formatting-guide",
  "formatting-menu",
];
// Help still opens over the formatting guides (it closes them) and menu; Mod-k closes the palette.
const HELP_BLOCKERS = ALL_OVERLAYS.filter((o) => o !== "formatting-guide" && o !== "formatting-menu");
const SEARCH_BLOCKERS = ALL_OVERLAYS.filter((o) => o !== "palette");

/**
 * Where focus may be for a key to count:
 * - `anywhere`, text inputs included;
 * - `outside-text`: not in a text input, a note's editor surface or an element keeping its own
 *   history, which all undo by themselves;
 * - `pane-title`: inside a pane, and in a text input only when it is the body editor.
 */
export type ShortcutFocus = "anywhere" | "outside-text" | "pane-title";

export type WorkspaceShortcutId =
  | "settings" | "help" | "search" | "new-note"
  | "new-tab" | "close-tab" | "next-tab" | "previous-tab" | "split" | "pane-1" | "pane-2" | "pane-3"
  | "focus-mode" | "navigation" | "details" | "files" | "recent" | "bookmarks" | "all-notes"
  | "region-next" | "region-previous"
  | "rename" | "undo" | "redo";

export type ShortcutGroup = "Workspace" | "Tabs & panes" | "Navigation" | "Editing";

export interface WorkspaceShortcut {
  readonly id: WorkspaceShortcutId;
  readonly label: string;
  /** Normalised combos; the first is the one shown. */
  readonly combos: readonly string[];
  readonly group: ShortcutGroup;
  readonly focus: ShortcutFocus;
  /** Open overlays that swallow the key without effect. */
  readonly blockedBy: readonly WorkspaceOverlay[];
}

type Row = [id: WorkspaceShortcutId, label: string, combos: string[], group: ShortcutGroup, more?: Partial<WorkspaceShortcut>];

const ROWS: Row[] = [
  ["settings", "Open Settings", ["mod+comma"], "Workspace"],
  ["help", "Keyboard shortcuts", ["f1"], "Workspace", { blockedBy: HELP_BLOCKERS }],
  ["search", "Search notes and commands", ["mod+k"], "Workspace", { blockedBy: SEARCH_BLOCKERS }],
  ["new-note", "New note in the active pane", ["mod+n", "mod+shift+n"], "Workspace"],
  ["new-tab", "New tab in the active pane", ["mod+t"], "Tabs & panes"],
  ["close-tab", "Close active tab", ["mod+w"], "Tabs & panes"],
  ["next-tab", "Next tab", ["mod+tab"], "Tabs & panes"],
  ["previous-tab", "Previous tab", ["mod+shift+tab"], "Tabs & panes"],
  ["split", "Toggle split view", ["mod+shift+backslash"], "Tabs & panes"],
  ["pane-1", "Focus pane 1", ["mod+1"], "Tabs & panes"],
  ["pane-2", "Focus pane 2", ["mod+2"], "Tabs & panes"],
  ["pane-3", "Focus pane 3", ["mod+3"], "Tabs & panes"],
  ["focus-mode", "Toggle focus mode", ["mod+alt+shift+f"], "Navigation"],
  ["navigation", "Toggle left sidebar", ["mod+backslash"], "Navigation"],
  ["details", "Toggle right sidebar", ["mod+alt+backslash"], "Navigation"],
  ["files", "Open Files and focus search", ["mod+shift+e"], "Navigation"],
  ["recent", "Open Recent and focus search", ["mod+shift+r"], "Navigation"],
  ["bookmarks", "Open Bookmarks and focus search", ["mod+shift+b"], "Navigation"],
  ["all-notes", "Open All notes", ["mod+alt+a"], "Navigation"],
  ["region-next", "Focus next app region", ["f6"], "Navigation"],
  ["region-previous", "Focus previous app region", ["shift+f6"], "Navigation"],
  ["rename", "Edit the active note title", ["f2"], "Editing", { focus: "pane-title" }],
  ["undo", "Undo", ["mod+z"], "Editing", { focus: "outside-text" }],
  ["redo", "Redo", ["mod+shift+z", "mod+y"], "Editing", { focus: "outside-text" }],
];

export const WORKSPACE_SHORTCUTS: readonly WorkspaceShortcut[] = ROWS.map(([id, label, combos, group, more]) =>
  Object.freeze({ id, label, combos, group, focus: "anywhere" as const, blockedBy: ALL_OVERLAYS, ...more }),
);

const BY_COMBO = new Map(WORKSPACE_SHORTCUTS.flatMap((s) => s.combos.map((c) => [c, s] as const)));
const BY_ID = new Map(WORKSPACE_SHORTCUTS.map((s) => [s.id, s]));

export function workspaceShortcut(id: WorkspaceShortcutId): WorkspaceShortcut {
  return BY_ID.get(id)!;
}

/** The id of the workspace key for a combo ("Shift+Mod+Z" → "redo"), or null. */
export function shortcutIdOf(combo: string): WorkspaceShortcutId | null {
  return BY_COMBO.get(normalise(combo))?.id ?? null;
}

export type WorkspacePress = KeyPress & { isComposing?: boolean };

/**
 * The workspace key a press stands for, or null. Composing text, dead keys and characters
 * typed with AltGr (Ctrl+Alt on European layouts) are typing, never workspace keys.
 */
export function shortcutIdOfPress(press: WorkspacePress, apple?: boolean): WorkspaceShortcutId | null {
  if (press.isComposing || press.key === "Dead" || typedWithAltGraph(press)) return null;
  return shortcutIdOf(comboOfEvent(press, apple));
}

/** Where focus is when the key is pressed, and what is open. */
export interface ShortcutContext {
  overlays: Iterable<WorkspaceOverlay>;
  /** A text input has focus (the engine's `isEditable`). */
  editable: boolean;
  /** That input is a note's body editor. */
  bodyEditor: boolean;
  /** Focus is in a note's editor surface (its shadow root, widgets, toolbars) or in an element marked as keeping its own history. */
  ownHistory: boolean;
  /** Focus is inside one of the note panes. */
  inPane: boolean;
}

/**
 * `pass`: the key is not the workspace's here and goes on to the page; `swallow`: an overlay
 * is open, so the key is stopped and nothing happens; `run`: its action runs (an action that
 * does not apply then still lets the key through).
 */
export type ShortcutVerdict = "run" | "swallow" | "pass";

export function shortcutVerdict(shortcut: WorkspaceShortcut, context: ShortcutContext): ShortcutVerdict {
  if (shortcut.focus === "outside-text" && (context.editable || context.ownHistory)) return "pass";
  if (shortcut.focus === "pane-title" && (!context.inPane || (context.editable && !context.bodyEditor))) {
    return "pass";
  }
  for (const overlay of context.overlays) if (shortcut.blockedBy.includes(overlay)) return "swallow";
  return "run";
}
