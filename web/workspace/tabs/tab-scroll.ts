// Scrolling a tab list: bringing the shown tab into view in whole tab steps, and the wheel.
import { TAB_GAP } from "../tab-width";

const LINE_PX = 36;

/**
 * The list's scroll offset that shows tab `index`, given the offset now, the visible width
 * and the largest offset. A tab already in view stays put; otherwise the list moves to the
 * nearest whole number of tab steps that shows it.
 */
export function revealScroll(current: number, view: number, max: number, index: number, width: number): number {
  if (index < 0 || !(width > 0)) return current;
  const step = width + TAB_GAP;
  const left = index * step;
  const right = left + width;
  // Half a pixel of rounding never counts as hidden.
  let next = current;
  if (left < current - 0.5) next = left;
  else if (right > current + view + 0.5) next = Math.ceil((right - view - 0.5) / step) * step;
  return Math.max(0, Math.min(next, Math.max(0, max)));
}

export type WheelPress = Pick<WheelEvent, "deltaX" | "deltaY" | "deltaMode" | "ctrlKey" | "metaKey">;

/**
 * How far a wheel turn scrolls the list sideways: at least one tab step, signed; 0 when the
 * turn is mainly sideways already or zooms (Ctrl/⌘).
 */
export function wheelScroll(press: WheelPress, step: number, page: number): number {
  if (press.ctrlKey || press.metaKey) return 0;
  if (press.deltaY === 0 || Math.abs(press.deltaY) <= Math.abs(press.deltaX)) return 0;
  const unit = press.deltaMode === 1 ? LINE_PX : press.deltaMode === 2 ? page : 1;
  return Math.sign(press.deltaY) * Math.max(step, Math.abs(press.deltaY) * unit);
}
