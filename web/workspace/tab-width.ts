// How wide the tabs of a tab bar are, and how the list around them is measured.

export const TAB_GAP = 4;
const WIDEST = 148;
const NARROWEST = 40;
const FLOOR = 28;
const DENSE_BELOW = 64;
const COMPACT_BELOW = 100;

/**
 * The width of each of `count` tabs sharing `available` px (the bar's inner width minus its
 * buttons and gaps). Tabs shrink to share the room down to 40 px (less only when the bar
 * itself is narrower), then overflow. `held` keeps the width from growing while the pointer
 * closes tabs one after another, so the next close button stays under it.
 */
export function tabWidth(available: number, count: number, held?: number | null): number {
  const room = Math.max(FLOOR, available);
  const width =
    count <= 0
      ? WIDEST
      : Math.max(Math.min(NARROWEST, room), Math.min(WIDEST, (room - TAB_GAP * (count - 1)) / count));
  return held == null ? width : Math.min(held, width);
}

/** The tab list's width: the tabs and the gaps between them. */
export function tabListWidth(width: number, count: number): number {
  return count <= 0 ? 0 : count * (width + TAB_GAP) - TAB_GAP;
}

/** A dense tab shows only its icon; dense tabs are compact too. */
export function tabDensity(width: number): { dense: boolean; compact: boolean } {
  return { dense: width < DENSE_BELOW, compact: width < COMPACT_BELOW };
}

/**
 * The width of the spacer after the last tab (which adds one gap of its own) that makes an
 * overflowing list scroll by whole tab steps, or null when no spacer belongs there: the tabs
 * fit, or their `overflow` past the visible list already is a whole number of steps (give or
 * take 1 px of rounding).
 * A remainder under 4 px cannot hold the spacer's gap, so a whole step is added to it.
 */
export function tabEndSpacer(overflow: number, width: number): number | null {
  if (!(overflow > 0)) return null;
  const step = width + TAB_GAP;
  const past = overflow % step;
  if (past < 1 || past > step - 1) return null;
  let missing = step - past;
  if (missing < TAB_GAP) missing += step;
  return missing - TAB_GAP;
}
