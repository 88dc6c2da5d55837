// The resizable panes and their limits in CSS pixels. A maximum below 1 is a fraction of the
// window width.
export type PaneKind = "sidebar" | "terminal" | "tree" | "todoLane" | "todosNav" | "sheet";

export interface PaneLimit {
  readonly default: number;
  readonly min: number;
  readonly max: number;
  /** A drag that ends below this width collapses the pane; null when it never collapses. */
  readonly snap: number | null;
}

export const PANE_LIMITS: Readonly<Record<PaneKind, PaneLimit>> = Object.freeze({
  sidebar: { default: 232, min: 180, max: 360, snap: 140 },
  terminal: { default: 460, min: 320, max: 0.7, snap: null },
  tree: { default: 280, min: 200, max: 420, snap: 140 },
  todoLane: { default: 320, min: 260, max: 0.5, snap: 200 },
  todosNav: { default: 240, min: 200, max: 360, snap: 140 },
  sheet: { default: 480, min: 380, max: 720, snap: null },
});

/** The window width to assume before the window has told it. */
export const UNKNOWN_WIDTH = 1512;

export function isPaneKind(value: string): value is PaneKind {
  return Object.hasOwn(PANE_LIMITS, value);
}

/** The largest width of the pane in a window this wide. */
export function maxWidth(kind: PaneKind, width: number): number {
  const { max } = PANE_LIMITS[kind];
  return max < 1 ? Math.round(max * usableWidth(width)) : max;
}

/** `px` held to the pane's limits; the minimum wins when the window is too narrow for both. */
export function clampWidth(kind: PaneKind, px: number, width: number): number {
  return Math.max(PANE_LIMITS[kind].min, Math.min(px, maxWidth(kind, width)));
}

export function usableWidth(width: number): number {
  return Number.isFinite(width) && width > 0 ? width : UNKNOWN_WIDTH;
}
