// Where the formatting toolbar and its menu and link form float: sizes from the pane and the
// window, the anchor taken once per selection, and the clamp inside the visible pane.

export const TOOLBAR_BUTTONS = 12;
const CELL = 32;
const PAD = 8;
const EDGE = 8;
const MAX_WIDTH = 408;
/** How much room under the menu and the form is kept at the window's foot. */
const PANEL_ROOM = 336;

export interface Box {
  left: number;
  top: number;
  right: number;
  bottom: number;
}

export interface ToolbarSize {
  width: number;
  height: number;
  perRow: number;
}

export function toolbarSize(paneWidth: number, windowWidth: number): ToolbarSize {
  const width = Math.min(MAX_WIDTH, paneWidth - 2 * EDGE, windowWidth - 2 * EDGE);
  const perRow = Math.max(1, Math.floor((width - PAD) / CELL));
  return { width, height: CELL * Math.ceil(TOOLBAR_BUTTONS / perRow) + PAD, perRow };
}

export interface AnchorInput {
  /** Screen boxes of the selection's start and end and of the caret. */
  start: Box;
  end: Box;
  caret: Box;
  size: ToolbarSize;
  /** The visible part of the pane. */
  pane: Box;
}

/**
 * Centred over the selection, its foot 8 px above the selection when the whole toolbar then
 * stays 8 px inside the pane's top, else one toolbar height plus 8 px below the caret.
 */
export function toolbarAnchor({ start, end, caret, size, pane }: AnchorInput): { left: number; top: number } {
  const left = (start.left + end.left) / 2 - size.width / 2;
  const above = Math.min(start.top, end.top) - EDGE - size.height;
  return { left, top: above >= pane.top + EDGE ? above : caret.bottom + EDGE };
}

const clamp = (value: number, low: number, high: number) => Math.max(low, Math.min(value, high));

/** The toolbar kept 8 px inside the pane on every side (the top and left win in a pane too small). */
export function clampToPane(left: number, top: number, size: ToolbarSize, pane: Box): { left: number; top: number } {
  return {
    left: clamp(left, pane.left + EDGE, Math.max(pane.left + EDGE, pane.right - EDGE - size.width)),
    top: clamp(top, pane.top + EDGE, Math.max(pane.top + EDGE, pane.bottom - EDGE - size.height)),
  };
}

/** The top of the menu or the link form: 8 px under the toolbar, never lower than the window's height less 336, never above 8. */
export function panelTop(toolbarBottom: number, windowHeight: number): number {
  return Math.max(EDGE, Math.min(toolbarBottom + EDGE, windowHeight - PANEL_ROOM));
}

/** The part of a box inside the window. */
export function visiblePart(box: Box, windowWidth: number, windowHeight: number): Box {
  return {
    left: Math.max(box.left, 0),
    top: Math.max(box.top, 0),
    right: Math.min(box.right, windowWidth),
    bottom: Math.min(box.bottom, windowHeight),
  };
}

/** Whether a box shows at least in part within `area` (vertically; the pane clips what is beside it). */
export function showsIn(box: Box, area: Box): boolean {
  return box.bottom > area.top && box.top < area.bottom;
}
