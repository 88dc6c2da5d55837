// Where a dragged tab would land, told from the pointer and the measured panes.
// Boxes are viewport rectangles, so a DOMRect serves as one.

export interface Point {
  x: number;
  y: number;
}

export interface Size {
  width: number;
  height: number;
}

export interface Box {
  left: number;
  top: number;
  right: number;
  bottom: number;
}

export interface PaneBoxes {
  /** The whole pane, its tab bar included. */
  pane: Box;
  tabBar: Box;
  /** The pane's tabs in order, the dragged one included. */
  tabs: readonly { id: string; box: Box }[];
}

export interface TabDropInput {
  /** The dragged tab. */
  tab: string;
  pointer: Point;
  window: Size;
  /** In pane order: index 0 is pane 1. */
  panes: readonly PaneBoxes[];
  /** The dragged tab's pane, numbered from 1. */
  source: number;
  /** How many tabs the source pane holds, the dragged one included. */
  sourceTabs: number;
  /** Whether the tab may go to a note window. */
  detachable: boolean;
  /** Whether the tab bar takes moves and splits, not only reorders. */
  dropSupport: boolean;
}

export type TabDropTarget =
  | { kind: "new-window" }
  | { kind: "none" }
  /** `index` is where the tab ends up in its pane, from 0. */
  | { kind: "reorder"; pane: number; before?: string; index: number }
  | { kind: "move"; pane: number; before?: string }
  | { kind: "split"; pane: number; edge: "before" | "after" };

export interface TabDrop {
  target: TabDropTarget;
  caption: string;
}

/** At this width and below, panes stack and split above or below. */
export const STACKED_WIDTH = 900;

const REORDER_REACH = 12;
const RELEASE_REACH = 24;
const EDGE_ZONE_MAX = 88;
const EDGE_ZONE_SHARE = 0.22;
const SCROLL_ZONE = 36;
const SCROLL_MAX = 14;

export const DROP_CAPTIONS = {
  newWindow: "Release to open in a new window",
  noPane: "Drop on a pane · Move outside for a new window",
  reorder: "Release to reorder tabs",
  move: "Release to move tab to this pane",
  loneTab: "Open another tab to split this pane",
  threePanes: "Up to three panes · Drop in another pane to join",
  ownPane: "Drag to a pane edge to split · Another pane to join",
  noDropSupport: "Drag to arrange · Move outside for a new window",
} as const;

const within = (p: Point, box: Box, below = 0): boolean =>
  p.x >= box.left && p.x <= box.right && p.y >= box.top && p.y <= box.bottom + below;

const outside = (p: Point, size: Size): boolean => p.x < 0 || p.y < 0 || p.x >= size.width || p.y >= size.height;

/** The first tab whose middle lies right of `x`; undefined when none does (the end). */
function tabAfter(tabs: PaneBoxes["tabs"], x: number): string | undefined {
  return tabs.find((tab) => (tab.box.left + tab.box.right) / 2 > x)?.id;
}

/** Where the dragged tab stands after landing before `before` (or at the end) in its own pane. */
function finalIndex(tabs: PaneBoxes["tabs"], before: string | undefined, dragged: string): number {
  const from = tabs.findIndex((tab) => tab.id === dragged);
  const at = before === undefined ? tabs.length : tabs.findIndex((tab) => tab.id === before);
  if (from < 0) return at;
  return at > from ? at - 1 : at;
}

/** The width of a pane's edge zone along the axis that splits (its height when panes stack). */
export function edgeZone(box: Box, stacked: boolean): number {
  const extent = stacked ? box.bottom - box.top : box.right - box.left;
  return Math.min(EDGE_ZONE_MAX, EDGE_ZONE_SHARE * Math.max(0, extent));
}

function edgeOf(p: Point, box: Box, stacked: boolean): "before" | "after" | null {
  const zone = edgeZone(box, stacked);
  const [at, start, end] = stacked ? [p.y, box.top, box.bottom] : [p.x, box.left, box.right];
  if (at - start < zone) return "before";
  if (end - at < zone) return "after";
  return null;
}

const SIDES = {
  wide: { before: "on the left", after: "on the right" },
  stacked: { before: "above", after: "below" },
} as const;

/** The target under the pointer while a tab is dragged, with its caption. */
export function tabDropTarget(input: TabDropInput): TabDrop {
  const { pointer, panes, source, sourceTabs } = input;
  const none = (caption: string): TabDrop => ({ target: { kind: "none" }, caption });

  const away = outside(pointer, input.window);
  if (away && input.detachable) return { target: { kind: "new-window" }, caption: DROP_CAPTIONS.newWindow };
  if (!input.dropSupport) return none(DROP_CAPTIONS.noDropSupport);
  // A pane reaching the window's border must not claim a pointer past it.
  if (away) return none(DROP_CAPTIONS.noPane);

  const own = panes[source - 1];
  if (own && within(pointer, own.tabBar, REORDER_REACH)) {
    const before = tabAfter(own.tabs, pointer.x);
    const index = finalIndex(own.tabs, before, input.tab);
    return { target: { kind: "reorder", pane: source, ...(before === undefined ? {} : { before }), index }, caption: DROP_CAPTIONS.reorder };
  }
  const bar = panes.findIndex((pane, i) => i !== source - 1 && within(pointer, pane.tabBar));
  if (bar >= 0) {
    const before = tabAfter(panes[bar]!.tabs, pointer.x);
    return { target: { kind: "move", pane: bar + 1, ...(before === undefined ? {} : { before }) }, caption: DROP_CAPTIONS.move };
  }

  const index = panes.findIndex((pane) => within(pointer, pane.pane));
  if (index < 0) return none(DROP_CAPTIONS.noPane);
  const pane = index + 1;
  const stacked = input.window.width <= STACKED_WIDTH;
  const edge = edgeOf(pointer, panes[index]!.pane, stacked);
  if (edge) {
    if (pane === source && sourceTabs <= 1) return none(DROP_CAPTIONS.loneTab);
    if (panes.length >= 3 && sourceTabs > 1) return none(DROP_CAPTIONS.threePanes);
    const side = SIDES[stacked ? "stacked" : "wide"][edge];
    return { target: { kind: "split", pane, edge }, caption: `Release for a new pane ${side}` };
  }
  if (pane === source) return none(DROP_CAPTIONS.ownPane);
  return { target: { kind: "move", pane }, caption: DROP_CAPTIONS.move };
}

/**
 * On release without a target: a pointer within 24 px above or below its own
 * pane's tab list still reorders, to the place under it.
 */
export function releaseReorder(pointer: Point, list: Box, tabs: PaneBoxes["tabs"], dragged: string): { before?: string; index: number } | null {
  if (pointer.y < list.top - RELEASE_REACH || pointer.y > list.bottom + RELEASE_REACH) return null;
  const before = tabAfter(tabs, pointer.x);
  return { ...(before === undefined ? {} : { before }), index: finalIndex(tabs, before, dragged) };
}

/** The area a drop preview covers: the target pane, or for a split the half the new pane takes. */
export function dropPreview(target: TabDropTarget, panes: readonly PaneBoxes[], window: Size): Box | null {
  if (target.kind !== "move" && target.kind !== "split") return null;
  const measured = panes[target.pane - 1]?.pane;
  if (!measured) return null;
  // Copied field by field: a DOMRect keeps its sides as getters, which spreading leaves out.
  const box = { left: measured.left, top: measured.top, right: measured.right, bottom: measured.bottom };
  if (target.kind === "move") return box;
  if (window.width <= STACKED_WIDTH) {
    const middle = (box.top + box.bottom) / 2;
    return target.edge === "before" ? { ...box, bottom: middle } : { ...box, top: middle };
  }
  const middle = (box.left + box.right) / 2;
  return target.edge === "before" ? { ...box, right: middle } : { ...box, left: middle };
}

const clamp = (value: number, low: number, high: number) => Math.max(low, Math.min(value, high));

/** Where the floating copy of a dragged tab sits: beside the pointer, inside the window. */
export function liftPosition(pointer: Point, window: Size): Point {
  return { x: clamp(pointer.x - 60, 4, window.width - 240), y: clamp(pointer.y + 12, 4, window.height - 68) };
}

/**
 * How far a tab list scrolls this frame while a drag nears one of its ends:
 * negative toward the start, positive toward the end, 0 away from both. The
 * step grows a pixel per three the pointer goes into the 36 px zone, up to 14.
 */
export function edgeScrollStep(pointer: Point, list: Box): number {
  if (pointer.y < list.top || pointer.y > list.bottom) return 0;
  const intoStart = list.left + SCROLL_ZONE - pointer.x;
  const intoEnd = pointer.x - (list.right - SCROLL_ZONE);
  // Beyond 36 px past an end the pointer has left for somewhere else.
  const reach = 2 * SCROLL_ZONE;
  const nearerStart = pointer.x - list.left < list.right - pointer.x;
  if (nearerStart && intoStart > 0 && intoStart <= reach) return -Math.min(SCROLL_MAX, intoStart / 3);
  if (!nearerStart && intoEnd > 0 && intoEnd <= reach) return Math.min(SCROLL_MAX, intoEnd / 3);
  return 0;
}
