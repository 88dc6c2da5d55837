// What a key on a splitter does to its pane's width.
import { PANE_LIMITS, maxWidth, type PaneKind } from "./pane-limits";

export const KEY_STEP = 16;
export const SHIFT_STEP = 64;

export interface SplitterKeyOptions {
  shift: boolean;
  /** "end": the pane grows to the right of it; "start": to the left. */
  edge: "end" | "start";
  /** The window width, for a maximum that is a fraction of it. */
  width: number;
}

/**
 * The pane's new width after `key`, held to its limits, or null when the key does not size it.
 * Arrow keys step in the splitter's direction; Home and End go to the limits.
 */
export function splitterKeySize(kind: PaneKind, size: number, key: string, { shift, edge, width }: SplitterKeyOptions): number | null {
  const min = PANE_LIMITS[kind].min;
  const max = Math.max(min, maxWidth(kind, width));
  const step = shift ? SHIFT_STEP : KEY_STEP;
  const grow = edge === "end" ? "ArrowRight" : "ArrowLeft";
  const shrink = edge === "end" ? "ArrowLeft" : "ArrowRight";
  let next: number;
  if (key === grow) next = size + step;
  else if (key === shrink) next = size - step;
  else if (key === "Home") next = min;
  else if (key === "End") next = max;
  else return null;
  return Math.min(max, Math.max(min, Math.round(next)));
}
