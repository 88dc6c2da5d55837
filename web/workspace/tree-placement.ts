// Where a dragged tree entry would land, from the pointer and the rows' boxes. Pure, so
// rows that are not drawn (long lists) are hit-tested from their computed boxes alike.
import {
  folderName,
  folderPath,
  isFolder,
  moveCheck,
  pageTitle,
  pageTypeOf,
  placementOf,
  treeOrder,
  typeCheck,
  type VaultRecord,
  type VaultState,
} from "../core/index";

export interface PlacementRow {
  id: string;
  depth: number;
  folder: boolean;
  /** The row's box, vertically, in the pointer's coordinates. */
  top: number;
  height: number;
}

export interface PlacementPoint {
  x: number;
  y: number;
}

export interface PlacementInput {
  /** The rows in display order; rows of a dragged folder's own contents may be left out. */
  rows: readonly PlacementRow[];
  /** The list's box: rows and the empty space below them. */
  list: { left: number; top: number; width: number; height: number };
  pointer: PlacementPoint;
  start: PlacementPoint;
  /** The dragged entry. */
  id: string;
  /** The folder that empty space stands for: the tree's root, or the folder page's folder. */
  root: string;
}

export type Placement =
  | { valid: false; caption: string }
  | { valid: true; folder: string; where: "inside" | "before" | "after"; row: string | null; before?: string; after?: string; caption: string };

export const PLACEMENT_CAPTIONS = {
  start: "Drag to place · Escape cancels",
  invalid: "Release to return · Escape cancels",
} as const;

/** How far the pointer travels before a placement is sought, and a release stops being a click. */
export const PLACEMENT_SLOP = 6;
const INDENT_START = 8;
const INDENT_STEP = 16;

const invalid: Placement = { valid: false, caption: PLACEMENT_CAPTIONS.invalid };

function titleOf(rec: VaultRecord): string {
  return (isFolder(rec) ? folderName(rec) : pageTitle(rec)) || "Untitled";
}

function parentOf(rec: VaultRecord): string | undefined {
  const parent = isFolder(rec) ? rec["parent"] : placementOf(rec);
  return typeof parent === "string" ? parent : undefined;
}

/** The checks the placing op makes, answered before a drop instead of after it. */
function placeable(state: VaultState, entry: VaultRecord, folderId: string, anchor: string | null): boolean {
  const folder = state.get(folderId);
  if (!isFolder(folder) || folder["tree"] !== "notes" || folder.archived || entry.archived) return false;
  if (isFolder(entry)) {
    const refusal = moveCheck(state, entry.id, folderId);
    if (refusal && refusal !== "Already here.") return false;
  } else {
    const type = pageTypeOf(entry);
    if (type === undefined || placementOf(entry) === undefined || typeCheck(state, type, folderId)) return false;
  }
  if (anchor === null) return true;
  return anchor !== entry.id && treeOrder(state, folderId).some((rec) => rec.id === anchor);
}

/** The row above `index` (or the row itself) at `depth`: its ancestor at that level. */
function ancestorAt(rows: readonly PlacementRow[], index: number, depth: number): number {
  for (let i = index; i >= 0; i--) {
    const row = rows[i] as PlacementRow;
    if (row.depth === depth) return i;
    if (row.depth < depth) break;
  }
  return index;
}

function rowAt(rows: readonly PlacementRow[], y: number): number {
  // Rows are in display order, so their boxes run downwards: a binary search keeps long lists cheap.
  let lo = 0;
  let hi = rows.length - 1;
  while (lo <= hi) {
    const mid = (lo + hi) >> 1;
    const row = rows[mid] as PlacementRow;
    if (y < row.top) hi = mid - 1;
    else if (y >= row.top + row.height) lo = mid + 1;
    else return mid;
  }
  return -1;
}

export function dropPlacement(state: VaultState, input: PlacementInput): Placement {
  const { rows, list, pointer, start, id, root } = input;
  if (Math.hypot(pointer.x - start.x, pointer.y - start.y) < PLACEMENT_SLOP) return { valid: false, caption: PLACEMENT_CAPTIONS.start };
  const entry = state.get(id);
  if (!entry) return invalid;
  // Over another pane or the editor a release must not move anything.
  const inList = pointer.x >= list.left && pointer.x < list.left + list.width && pointer.y >= list.top && pointer.y < list.top + list.height;
  if (!inList) return invalid;

  const inside = (folder: string, row: string | null): Placement =>
    placeable(state, entry, folder, null)
      ? { valid: true, folder, where: "inside", row, caption: `Inside ${folderPath(state, folder, " › ")}` }
      : invalid;

  const index = rowAt(rows, pointer.y);
  if (index < 0) return inside(root, null);
  const row = rows[index] as PlacementRow;
  const dx = pointer.x - list.left;
  const share = (pointer.y - row.top) / row.height;
  if (row.folder && (row.id === root || (share >= 0.25 && share <= 0.75 && dx > INDENT_START + row.depth * INDENT_STEP))) return inside(row.id, row.id);

  const where = share < 0.5 ? "before" : "after";
  const rootRow = rows.find((r) => r.id === root);
  // Never beside the root itself: it has no folder to share.
  const shallowest = rootRow ? rootRow.depth + 1 : 0;
  const depth = Math.max(shallowest, Math.floor((dx - INDENT_START) / INDENT_STEP));
  const target = rows[depth < row.depth ? ancestorAt(rows, index, depth) : index] as PlacementRow;
  const anchor = state.get(target.id);
  const folder = anchor && parentOf(anchor);
  if (!anchor || !folder || !placeable(state, entry, folder, anchor.id)) return invalid;
  const caption = `${where === "before" ? "Before" : "After"} ${titleOf(anchor)} · ${folderPath(state, folder, " › ")}`;
  return { valid: true, folder, where, row: anchor.id, [where]: anchor.id, caption };
}
