// Where a menu, picker or popover floats: under its anchor when it fits, else above, else on
// the roomier side with a height it may not exceed. Recomputed on resize and scroll by callers.

export interface Rect {
  left: number;
  top: number;
  bottom: number;
}

export interface Size {
  width: number;
  height: number;
}

export interface FloatingInput {
  anchor?: Rect | null;
  size: Size;
  viewport: Size;
  /** Where to float without an anchor. */
  point?: { x: number; y: number };
}

export interface Placement {
  x: number;
  y: number;
  maxHeight: number;
}

const EDGE = 8;
const GAP = 4;

const clamp = (value: number, low: number, high: number) => Math.max(low, Math.min(value, Math.max(low, high)));

export function placeFloating({ anchor, size, viewport, point = { x: EDGE, y: EDGE } }: FloatingInput): Placement {
  const x = clamp(anchor ? anchor.left : point.x, EDGE, viewport.width - EDGE - size.width);
  if (!anchor) {
    return { x, y: clamp(point.y, EDGE, viewport.height - EDGE - size.height), maxHeight: viewport.height - 2 * EDGE };
  }
  const below = viewport.height - EDGE - (anchor.bottom + GAP);
  const above = anchor.top - GAP - EDGE;
  if (size.height <= below) return { x, y: anchor.bottom + GAP, maxHeight: below };
  if (size.height <= above) return { x, y: anchor.top - GAP - size.height, maxHeight: above };
  if (above > below) return { x, y: EDGE, maxHeight: above };
  return { x, y: anchor.bottom + GAP, maxHeight: below };
}
