// The sidebar's multi-selection over the rows a list shows, as plain values.

export interface TreeSelection {
  /** The selectable rows in display order. */
  readonly visible: readonly string[];
  /** The selected rows, always in display order. */
  readonly ids: readonly string[];
  /** Where a range starts; null when there is none. */
  readonly anchor: string | null;
}

export const EMPTY_SELECTION: TreeSelection = Object.freeze({ visible: Object.freeze([]), ids: Object.freeze([]), anchor: null });

function inOrder(visible: readonly string[], chosen: ReadonlySet<string>): string[] {
  return visible.filter((id) => chosen.has(id));
}

/** New rows to choose from: selected rows that are gone drop out, and so does a gone anchor. */
export function setVisible(sel: TreeSelection, visible: readonly string[]): TreeSelection {
  const shown = new Set(visible);
  const ids = sel.ids.filter((id) => shown.has(id));
  const anchor = sel.anchor !== null && shown.has(sel.anchor) ? sel.anchor : null;
  // Rows that were reordered keep their selection, now in the new order.
  return { visible: [...visible], ids: inOrder(visible, new Set(ids)), anchor };
}

/** Selects or unselects one row; it becomes the anchor either way. */
export function toggleRow(sel: TreeSelection, id: string): TreeSelection {
  if (!sel.visible.includes(id)) return sel;
  const chosen = new Set(sel.ids);
  if (chosen.has(id)) chosen.delete(id);
  else chosen.add(id);
  return { visible: sel.visible, ids: inOrder(sel.visible, chosen), anchor: id };
}

/**
 * The rows from the anchor (or from this row when there is none) to this row, in display
 * order; they replace the selection, or join it when `add` is set. The anchor stays put so
 * that the range can be moved again.
 */
export function selectRange(sel: TreeSelection, id: string, add: boolean): TreeSelection {
  const to = sel.visible.indexOf(id);
  if (to < 0) return sel;
  const anchor = sel.anchor !== null && sel.visible.includes(sel.anchor) ? sel.anchor : id;
  const from = sel.visible.indexOf(anchor);
  const range = sel.visible.slice(Math.min(from, to), Math.max(from, to) + 1);
  const chosen = new Set(add ? [...sel.ids, ...range] : range);
  return { visible: sel.visible, ids: inOrder(sel.visible, chosen), anchor };
}

/** Every row, with the anchor on the first. */
export function selectAll(sel: TreeSelection): TreeSelection {
  return { visible: sel.visible, ids: [...sel.visible], anchor: sel.visible[0] ?? null };
}

export function clearSelection(sel: TreeSelection): TreeSelection {
  return { visible: sel.visible, ids: [], anchor: null };
}
