// Scrolling a list while something is dragged near its top or bottom edge: faster the closer
// the pointer comes to the edge, fastest on it and just past it.
export const EDGE_ZONE = 32;
export const EDGE_STEP = 10;

export interface ScrollBox {
  left: number;
  right: number;
  top: number;
  bottom: number;
  /** How far it is scrolled, and how far it can be. */
  scrollTop: number;
  maxScroll: number;
}

/** Pixels to scroll this frame: negative up, positive down, 0 when the pointer is elsewhere or the end is reached. */
export function edgeStep(x: number, y: number, box: ScrollBox): number {
  if (x < box.left || x > box.right) return 0;
  // Farther past an edge than the zone is deep, the pointer has left for somewhere else.
  if (y < box.top - EDGE_ZONE || y > box.bottom + EDGE_ZONE) return 0;
  const up = box.top + EDGE_ZONE - y;
  const down = y - (box.bottom - EDGE_ZONE);
  const speed = (into: number) => Math.ceil(EDGE_STEP * Math.min(1, into / EDGE_ZONE));
  if (up > 0 && up >= down) return box.scrollTop > 0 ? -speed(up) : 0;
  if (down > 0) return box.scrollTop < box.maxScroll ? speed(down) : 0;
  return 0;
}
