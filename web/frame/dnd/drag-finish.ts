// How a drag ends on screen: the ghost snapping back to its source, or settling on the dropped
// item's new place, and the dropped items flashing there; and the page left without a mark of
// the drag.
import { announce } from "./announce";
import { forgetGeometry } from "./area-geometry";
import { areas } from "./drop-area";
import { drag, type Box } from "./drag-state.svelte";
import { clearAreaStates, markIds, setDocumentMode } from "./marks";

export const CANCELLED = "Cancelled, back in place";
export const SNAP_MS = 180;
export const SETTLE_MS = 170;
/** The flash plus the move of the dropped items into place. */
export const FLASH_MS = 600 + SNAP_MS;

let unmarkSources: (() => void) | null = null;
let snapTimer: ReturnType<typeof setTimeout> | undefined;
let flashTimer: ReturnType<typeof setTimeout> | undefined;
let unflash: (() => void) | null = null;

/** Marks the dragged items' own elements as being dragged. */
export function markSources(ids: readonly string[]): void {
  unmarkSources?.();
  unmarkSources = markIds(ids, "data-drag-source");
}

/** The drag's marks off the page: its areas, the document's mode and the insertion line. */
export function clearTargetMarks(): void {
  clearAreaStates(areas);
  setDocumentMode(null);
  drag.line = null;
}

/** Back to no drag at all. */
export function resetDrag(): void {
  clearTimeout(snapTimer);
  unmarkSources?.();
  unmarkSources = null;
  clearTargetMarks();
  forgetGeometry();
  drag.phase = "idle";
  drag.ids = [];
  drag.refused = false;
  drag.label = "";
  drag.title = "";
  drag.what = "";
  drag.own = false;
  drag.card = null;
  drag.origin = null;
  drag.lifted = false;
  drag.meta = undefined;
  drag.target = null;
  drag.location = null;
  drag.mode = "move";
}

function reducedMotion(): boolean {
  return window.matchMedia("(prefers-reduced-motion: reduce)").matches;
}

/** Says the drag was called off (in the drag's own words when it has them) and sends the ghost home to its source. */
export function snapBack(said: string = CANCELLED): void {
  announce(said);
  clearTargetMarks();
  if (!drag.ghost || !drag.origin) {
    resetDrag();
    return;
  }
  drag.phase = "snapping";
  snapTimer = setTimeout(resetDrag, reducedMotion() ? 0 : SNAP_MS);
}

/** The ghost glides onto the dropped item's new place, then the drag is over and the items flash. */
export function settleGhost(box: Box, ids: readonly string[], rowAttribute?: string): void {
  clearTimeout(snapTimer);
  if (!drag.ghost || reducedMotion()) {
    resetDrag();
    flashDropped(ids, rowAttribute);
    return;
  }
  drag.origin = box;
  drag.phase = "settling";
  snapTimer = setTimeout(() => {
    resetDrag();
    flashDropped(ids, rowAttribute);
  }, SETTLE_MS);
}

/** Flashes the items just dropped, once their screens have drawn them in their new place. */
export function flashDropped(ids: readonly string[], rowAttribute?: string): void {
  clearTimeout(flashTimer);
  unflash?.();
  unflash = null;
  drag.dropped = ids;
  requestAnimationFrame(() => {
    if (drag.dropped !== ids) return;
    unflash = markIds(ids, "data-drag-dropped", rowAttribute);
  });
  flashTimer = setTimeout(() => {
    unflash?.();
    unflash = null;
    if (drag.dropped === ids) drag.dropped = [];
  }, FLASH_MS);
}

let ghostNode: HTMLElement | null = null;

/** The drag layer tells where its ghost is drawn. */
export function setGhostNode(node: HTMLElement | null): void {
  ghostNode = node;
}

export function ghostRect(): DOMRect | null {
  return ghostNode?.isConnected ? ghostNode.getBoundingClientRect() : null;
}
