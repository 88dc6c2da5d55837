// Where the rows of a drop area sit, measured once per drag and again after a scroll, never
// per pointer move; and where the insertion line goes for a location.
import type { InsertionLine } from "./drag-state.svelte";
import { areaOptions, closestArea } from "./drop-area";
import type { DropLocation, RowBox } from "./types";

export interface AreaGeometry {
  rect: DOMRect;
  /** The draggable rows not being dragged, in document order. */
  rows: RowBox[];
  byId: Map<string, RowBox>;
  anchor: DOMRect | null;
  /** The rows' elements, and how many draggables the area held, to tell a scroll from a change. */
  elements: HTMLElement[];
  held: number;
}

const measured = new Map<HTMLElement, AreaGeometry>();

function draggablesIn(area: HTMLElement): NodeListOf<HTMLElement> {
  return area.querySelectorAll<HTMLElement>("[data-drag-id]");
}

function anchorRect(area: HTMLElement): DOMRect | null {
  const anchor = areaOptions(area)?.anchor;
  return anchor?.isConnected ? anchor.getBoundingClientRect() : null;
}

export function measureArea(area: HTMLElement, dragged: ReadonlySet<string>): AreaGeometry {
  const rows: RowBox[] = [];
  const byId = new Map<string, RowBox>();
  const elements: HTMLElement[] = [];
  const all = draggablesIn(area);
  for (const element of all) {
    const id = element.dataset["dragId"]!;
    if (dragged.has(id) || closestArea(element.parentElement) !== area) continue;
    const box = element.getBoundingClientRect();
    const row = { id, top: box.top, bottom: box.bottom };
    rows.push(row);
    elements.push(element);
    if (!byId.has(id)) byId.set(id, row);
  }
  return { rect: area.getBoundingClientRect(), rows, byId, anchor: anchorRect(area), elements, held: all.length };
}

/** The area's geometry from this drag's cache, measured the first time it is asked for. */
export function areaGeometry(area: HTMLElement, dragged: ReadonlySet<string>): AreaGeometry {
  let geometry = measured.get(area);
  if (!geometry) {
    geometry = measureArea(area, dragged);
    measured.set(area, geometry);
  }
  return geometry;
}

/**
 * After a scroll: rows that all moved together (the first and last moved alike, none came or
 * went) are shifted rather than measured one by one; any other area is measured again when next
 * asked for.
 */
export function scrolledGeometry(): void {
  for (const [area, geometry] of measured) {
    const { elements, rows } = geometry;
    const first = elements[0];
    const last = elements.at(-1);
    if (!area.isConnected || !first?.isConnected || !last?.isConnected || draggablesIn(area).length !== geometry.held) {
      measured.delete(area);
      continue;
    }
    const shift = first.getBoundingClientRect().top - rows[0]!.top;
    if (Math.abs(last.getBoundingClientRect().top - rows.at(-1)!.top - shift) > 0.5) {
      measured.delete(area);
      continue;
    }
    const moved = rows.map((row) => ({ id: row.id, top: row.top + shift, bottom: row.bottom + shift }));
    const byId = new Map<string, RowBox>();
    for (const row of moved) if (!byId.has(row.id)) byId.set(row.id, row);
    measured.set(area, { ...geometry, rect: area.getBoundingClientRect(), rows: moved, byId, anchor: anchorRect(area) });
  }
  // An area with no rows has nothing to shift; its box is read again.
  for (const [area, geometry] of measured) if (geometry.rows.length === 0) measured.delete(area);
}

/** After a resize, and when a drag ends. */
export function forgetGeometry(): void {
  measured.clear();
}

/**
 * At the top edge of the row it goes before, else the bottom edge of the row it follows, else
 * under the area's anchor, else at the area's top; as wide as the area, less its inset. A
 * location a target placed itself, with no neighbours, shows no line unless the area has an anchor.
 */
export function insertionLine(geometry: AreaGeometry, location: DropLocation, inset: number, list: boolean): InsertionLine | null {
  const before = location.before === undefined ? undefined : geometry.byId.get(location.before);
  const after = location.after === undefined ? undefined : geometry.byId.get(location.after);
  let top: number;
  if (before) top = before.top - 1;
  else if (after) top = after.bottom + 1;
  else if (geometry.anchor) top = geometry.anchor.bottom;
  else if (list) top = geometry.rect.top;
  else return null;
  return { left: geometry.rect.left + inset, top, width: Math.max(0, geometry.rect.width - inset) };
}
