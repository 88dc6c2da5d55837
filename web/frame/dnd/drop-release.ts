// A release over a target: trusted only once checked again against the vault and the page.
import { app } from "../app-store.svelte";
import { toast } from "../toasts.svelte";
import { announce } from "./announce";
import { measureArea } from "./area-geometry";
import { areaKey, areas } from "./drop-area";
import { clearTargetMarks, flashDropped, ghostRect, resetDrag, settleGhost, snapBack } from "./drag-finish";
import { drag } from "./drag-state.svelte";
import { acceptsAll, dropTarget, refusalOf } from "./drop-targets";
import { listLocation } from "./list-location";
import { runDrop } from "./run-drop";
import type { DragWords, DropLocation, DropTarget, RowBox } from "./types";

export const CHANGED = "This changed while you were dragging. Nothing moved.";

/** What the pointer was over at its last handled move. */
export interface Aim {
  area: HTMLElement | null;
  target: DropTarget | null;
  location: DropLocation | null;
  refusal: string | null;
}

export interface Release {
  ids: readonly string[];
  dragged: ReadonlySet<string>;
  x: number;
  y: number;
  readOnly: string | undefined;
  words: DragWords | undefined;
  aim: Aim;
}

export function locateIn(target: DropTarget, area: HTMLElement, x: number, y: number, rows: readonly RowBox[]): DropLocation | null {
  return target.locate ? (target.locate(area, x, y, rows) ?? null) : listLocation(rows, y, areaKey(area));
}

/**
 * The location again, now: every id still exists, the target is still the one registered, its
 * area still in the page, and it still locates and allows the drop there; else nothing.
 */
export function recheck(release: Release, target: DropTarget, area: HTMLElement): DropLocation | null {
  const state = app.state;
  if (!release.ids.every((id) => state.get(id) !== undefined)) return null;
  if (dropTarget(target.id) !== target || !area.isConnected || !areas.has(area)) return null;
  if (!acceptsAll(target, release.ids, state)) return null;
  const location = locateIn(target, area, release.x, release.y, measureArea(area, release.dragged).rows);
  if (!location) return null;
  for (const neighbour of [location.before, location.after]) {
    if (neighbour !== undefined && state.get(neighbour) === undefined) return null;
  }
  return refusalOf(target, release.ids, location, state) ? null : location;
}

const nextFrame = () => new Promise<void>((done) => requestAnimationFrame(() => done()));

/** Drops, or snaps back with the reason when there is one. */
export async function releaseDrop(release: Release): Promise<void> {
  const { target, area, location, refusal } = release.aim;
  const returned = release.words?.returned;
  if (release.readOnly) {
    toast(release.readOnly);
    snapBack(returned);
    return;
  }
  if (!target || !area || !location) {
    snapBack(returned);
    return;
  }
  if (refusal) {
    // A drag with its own words has shown the refusal as its caption already.
    if (!release.words) toast(refusal);
    snapBack(returned);
    return;
  }
  const checked = recheck(release, target, area);
  if (!checked) {
    toast(target.changed ?? CHANGED);
    snapBack(returned);
    return;
  }
  drag.phase = "dropping";
  drag.location = checked;
  clearTargetMarks();
  const ghost = ghostRect();
  const outcome = await runDrop(target, release.ids, checked);
  if (outcome.result === "failed") {
    snapBack(returned);
    return;
  }
  if (outcome.result === "nothing") {
    resetDrag();
    return;
  }
  announce(release.words?.placed ?? outcome.text);
  if (!target.landing) {
    resetDrag();
    flashDropped(release.ids, target.rowAttribute);
    target.settled?.(release.ids, checked, ghost);
    return;
  }
  target.settled?.(release.ids, checked, ghost);
  // The screen draws the item in its new place before the ghost looks for it there.
  await nextFrame();
  const box = drag.phase === "dropping" ? target.landing(release.ids, checked) : null;
  if (drag.phase !== "dropping") return;
  if (box) settleGhost(box, release.ids, target.rowAttribute);
  else {
    resetDrag();
    flashDropped(release.ids, target.rowAttribute);
  }
}
