// How tall the formatting guide may grow inside the note's reading surface.

const MIN = 80;
const MAX = 480;
const GAP = 24;

/** The surface's height less the status bar's and a gap, between 80 and 480 pixels. */
export function guideMaxHeight(surfaceHeight: number, barHeight: number): number {
  return Math.min(MAX, Math.max(MIN, Math.round(surfaceHeight - barHeight - GAP)));
}
