// The Files view's rules as plain functions: the date line of a note row, what a key does on
// the tree, collapsing or expanding every folder, and which rows a scrolled list draws.
import { defaultOpenFolders, treeKey, type TreeRow } from "../tree-rows";
import { folderAncestors, isFolder, monthLabel, type VaultRecord, type VaultState } from "../../core/index";

/** "14 Mar", "3 Jan 2025", with " · 09:30" when the stamp has a time. */
export function dateLine(stamp: string, today: string): string {
  const day = Number(stamp.slice(8, 10));
  if (!Number.isFinite(day) || day < 1) return stamp;
  const time = /T(\d\d:\d\d)/.exec(stamp)?.[1];
  return `${day} ${monthLabel(stamp.slice(0, 10), today)}${time ? ` · ${time}` : ""}`;
}

export type BulkAction = "archive" | "move" | "delete";

export type TreeKeyAction =
  | "clear-selection"
  | "select-all"
  | "toggle"
  | "range"
  | "to-dock"
  | "menu"
  | "first"
  | "last"
  | "move-up"
  | "move-down"
  | "previous"
  | "next"
  | "expand"
  | "collapse"
  | "open"
  | "new-note"
  | "new-folder"
  | "rename"
  | "move"
  | "delete";

export interface TreeKey {
  action: TreeKeyAction;
  /** Up, Down and Space with Shift: the range from the anchor; `add` keeps what was selected. */
  extend?: true;
  add?: true;
}

export type KeyPress = Pick<KeyboardEvent, "key" | "shiftKey" | "ctrlKey" | "metaKey" | "altKey">;

/** What a key pressed on the tree does, or null when the tree leaves it alone. */
export function treeKeyAction(press: KeyPress, hasSelection: boolean): TreeKey | null {
  const mod = press.ctrlKey || press.metaKey;
  const { key, shiftKey: shift, altKey: alt } = press;
  // The selection's keys come first.
  if (key === "Escape" && !mod && !alt && !shift) return hasSelection ? { action: "clear-selection" } : null;
  if (mod && !alt && !shift && key.toLowerCase() === "a") return { action: "select-all" };
  if (key === " " && !alt) {
    if (shift) return mod ? { action: "range", extend: true, add: true } : { action: "range", extend: true };
    return mod ? null : { action: "toggle" };
  }
  if (key === "Enter" && alt && !mod && !shift) return hasSelection ? { action: "to-dock" } : null;

  if (key === "ContextMenu" && !mod && !alt) return { action: "menu" };
  if (key === "F10" && shift && !mod && !alt) return { action: "menu" };
  if (alt && !mod && !shift && (key === "ArrowUp" || key === "ArrowDown")) return { action: key === "ArrowUp" ? "move-up" : "move-down" };
  if (alt) return null;
  if (key === "ArrowUp" || key === "ArrowDown") {
    const action = key === "ArrowUp" ? "previous" : "next";
    if (shift) return mod ? { action, extend: true, add: true } : { action, extend: true };
    return mod ? null : { action };
  }
  if (mod && !shift && key === "Backspace") return { action: "delete" };
  if (mod) return null;
  if (key === "Home" || key === "End") return shift ? null : { action: key === "Home" ? "first" : "last" };
  if (shift) return key === "C" || key === "c" ? { action: "new-folder" } : null;
  switch (key) {
    case "ArrowRight":
      return { action: "expand" };
    case "ArrowLeft":
      return { action: "collapse" };
    case "Enter":
      return { action: "open" };
    case "c":
      return { action: "new-note" };
    case "e":
    case "F2":
      return { action: "rename" };
    case "m":
      return { action: "move" };
    default:
      return null;
  }
}

/** The stored open or closed state of a folder, if any. */
export function storedOpen(trees: unknown, folderId: string): boolean | undefined {
  if (!trees || typeof trees !== "object") return undefined;
  const value = (trees as Record<string, unknown>)[treeKey(folderId)];
  return typeof value === "boolean" ? value : undefined;
}

/** The Notes folders the tree lists: unarchived, in the Notes tree. */
function notesFolders(state: VaultState): VaultRecord[] {
  return state.recordsOfType("folder").filter((rec) => rec["tree"] === "notes" && !rec.archived);
}

const hasRole = (rec: VaultRecord) => typeof rec["role"] === "string" && rec["role"] !== "";

/** Whether the tree holds a folder of the user's own, not only the folders with a role. */
export function hasOwnFolders(state: VaultState): boolean {
  return notesFolders(state).some((rec) => !hasRole(rec));
}

/** Whether a folder is open: as stored, else by default (the way to the current entry, and the Inbox). */
export function folderOpener(state: VaultState, trees: unknown, current: string | null): (folderId: string) => boolean {
  const defaults = defaultOpenFolders(state, current);
  return (id) => storedOpen(trees, id) ?? defaults.has(id);
}

/** "Collapse folders" is offered while any folder without a role is open. */
export function anyOwnFolderOpen(state: VaultState, trees: unknown, current: string | null): boolean {
  const open = folderOpener(state, trees, current);
  return notesFolders(state).some((rec) => !hasRole(rec) && open(rec.id));
}

/**
 * The `trees` preference with every folder set to `open`; collapsing keeps the Inbox open, and
 * the folders above an open new-folder row. Keys of other folders are kept.
 */
export function allExpanded(state: VaultState, trees: unknown, open: boolean, creating: string | null): Record<string, boolean> {
  const next: Record<string, boolean> = trees && typeof trees === "object" ? { ...(trees as Record<string, boolean>) } : {};
  const keep = new Set<string>();
  if (!open) {
    const inbox = state.folderWithRole("inbox");
    if (inbox) keep.add(inbox.id);
    if (creating && isFolder(state.get(creating))) for (const up of folderAncestors((id) => state.get(id), creating)) keep.add(up);
  }
  for (const rec of notesFolders(state)) next[treeKey(rec.id)] = open || keep.has(rec.id);
  return next;
}

/** Row heights by kind: a note has its date line under the title. */
export const ROW_HEIGHT: Readonly<Record<TreeRow["kind"], number>> = { folder: 30, note: 44, "new-folder": 36 };
/** The name row with its error under the field. */
export const NAME_ROW_ERROR_HEIGHT = 60;

/** Where each row starts, and the total height after the last. */
export function rowOffsets(rows: readonly TreeRow[], heightOf: (row: TreeRow) => number): Float64Array {
  const offsets = new Float64Array(rows.length + 1);
  for (let i = 0; i < rows.length; i++) offsets[i + 1] = offsets[i]! + heightOf(rows[i]!);
  return offsets;
}

/** The first row whose bottom lies below `y`. */
export function rowAt(offsets: Float64Array, y: number): number {
  const count = offsets.length - 1;
  let lo = 0;
  let hi = count;
  while (lo < hi) {
    const mid = (lo + hi) >> 1;
    if (offsets[mid + 1]! <= y) lo = mid + 1;
    else hi = mid;
  }
  return Math.min(lo, Math.max(0, count - 1));
}

/** The rows [from, to) a list scrolled to `top` and `height` tall draws, with `overscan` px more each way. */
export function drawnRange(offsets: Float64Array, top: number, height: number, overscan: number): { from: number; to: number } {
  const count = offsets.length - 1;
  if (count === 0) return { from: 0, to: 0 };
  const from = rowAt(offsets, Math.max(0, top - overscan));
  // Up to the first row that starts at or below the bottom edge.
  const bottom = top + Math.max(height, 1) + overscan;
  let lo = from + 1;
  let hi = count;
  while (lo < hi) {
    const mid = (lo + hi) >> 1;
    if (offsets[mid]! >= bottom) hi = mid;
    else lo = mid + 1;
  }
  return { from, to: Math.min(count, lo) };
}

/** The scroll position that shows row `index` whole, changing as little as it can. */
export function scrollToShow(offsets: Float64Array, index: number, top: number, height: number): number {
  const start = offsets[index] ?? 0;
  const end = offsets[index + 1] ?? start;
  if (start < top) return start;
  if (end > top + height) return Math.max(0, end - height);
  return top;
}
