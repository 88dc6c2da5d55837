// A list's rows as a drag sees them, in the list's own terms (0 = the first row's top): the
// dragged folder's contents travel with it, so their rows count as part of its row; the slot
// where the entry would land pushes the rows below it down by its height.
import type { Placement, PlacementRow } from "../tree-placement";

export interface ArrangeRow {
  id: string;
  kind: "folder" | "note" | "new-folder";
  depth: number;
}

export interface RowSpan {
  top: number;
  height: number;
}

/** A list's rows for placing, worked out once for each set of rows and shared by every drag over them. */
export interface BaseLayout {
  rows: PlacementRow[];
  /** Each row's index in the list's rows. */
  index: Map<string, number>;
  /** Where each of the list's rows sits, by index. */
  spans: readonly RowSpan[];
}

export interface ArrangeLayout extends BaseLayout {
  /** The dragged folder's contents. */
  hidden: Set<string>;
}

export interface Slot {
  top: number;
  height: number;
  depth: number;
}

export function baseLayout(rows: readonly ArrangeRow[], spans: readonly RowSpan[]): BaseLayout {
  const index = new Map<string, number>();
  const placed: PlacementRow[] = new Array(rows.length);
  for (let i = 0; i < rows.length; i++) {
    const row = rows[i] as ArrangeRow;
    const span = spans[i] as RowSpan;
    index.set(row.id, i);
    placed[i] = { id: row.id, depth: row.depth, folder: row.kind === "folder", top: span.top, height: span.height };
  }
  return { rows: placed, index, spans };
}

/** The rows as a drag of this entry sees them: a dragged folder's own rows folded into its row. */
export function arrangeLayout(base: BaseLayout, dragged: string): ArrangeLayout {
  const hidden = new Set<string>();
  const at = base.index.get(dragged);
  const row = at === undefined ? undefined : base.rows[at];
  if (at === undefined || !row?.folder) return { ...base, hidden };
  // Below a dragged folder, its own rows until the next row at its depth or shallower.
  let end = at;
  while (end + 1 < base.rows.length && (base.rows[end + 1] as PlacementRow).depth > row.depth) hidden.add((base.rows[++end] as PlacementRow).id);
  if (end === at) return { ...base, hidden };
  const last = base.rows[end] as PlacementRow;
  const folded = { ...row, height: last.top + last.height - row.top };
  return { ...base, rows: [...base.rows.slice(0, at), folded, ...base.rows.slice(end + 1)], hidden };
}

/** Evenly spaced rows of one height. */
export function evenSpans(count: number, height: number): RowSpan[] {
  return Array.from({ length: count }, (_, i) => ({ top: i * height, height }));
}

/** Rows of their own heights, one under the other. */
export function stackedSpans(count: number, heightOf: (index: number) => number): RowSpan[] {
  const spans: RowSpan[] = [];
  let top = 0;
  for (let i = 0; i < count; i++) {
    const height = heightOf(i);
    spans.push({ top, height });
    top += height;
  }
  return spans;
}

/** Where the bottom of a row's block lies: the row and, for a folder, the rows inside it. */
function blockBottom(rows: readonly PlacementRow[], at: number): number {
  const row = rows[at] as PlacementRow;
  let end = at;
  while (end + 1 < rows.length && (rows[end + 1] as PlacementRow).depth > row.depth) end++;
  const last = rows[end] as PlacementRow;
  return last.top + last.height;
}

/**
 * The slot a placement opens: before or after its row (after a folder's whole block), or at the
 * end of the list for empty space; none for a drop into a folder's row, which is lit instead.
 */
export function slotFor(layout: ArrangeLayout, placement: Placement, height: number, rootDepth: number): Slot | null {
  if (!placement.valid) return null;
  const rows = layout.rows;
  if (placement.row === null) {
    const last = rows.at(-1);
    return { top: last ? last.top + last.height : 0, height, depth: rootDepth };
  }
  if (placement.where === "inside") return null;
  const at = rows.findIndex((row) => row.id === placement.row);
  if (at < 0) return null;
  const row = rows[at] as PlacementRow;
  return { top: placement.where === "before" ? row.top : blockBottom(rows, at), height, depth: row.depth };
}

/** The pointer's height in the rows' own terms, the slot taken out; null while it is over the slot. */
export function throughSlot(y: number, slot: Slot | null): number | null {
  if (!slot || y < slot.top) return y;
  if (y >= slot.top + slot.height) return y - slot.height;
  return null;
}

/** How far a row at this height moves down to make room for the slot. */
export function shiftFor(top: number, slot: Slot | null): number {
  return slot && top >= slot.top ? slot.height : 0;
}
