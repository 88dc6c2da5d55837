// Rearranging the rail: where a step or a drop puts a tool, and the menu that offers the steps.
// Steps count only the buttons on screen, so moving past a tool of a feature still to come is
// never a press that seems to do nothing; the stored order keeps that tool's place.
import type { MenuItem } from "../../overlays/menus/menu-items";
import { drawnRail, RAIL_LOCK, type RailArea, type RailId, type RailOrder } from "../rail";

export interface RailMove {
  area: RailArea;
  /** Goes before this id, or to the end of the area when null. */
  before: RailId | null;
}

export type RailStep = "up" | "down" | "other";

export const otherArea = (area: RailArea): RailArea => (area === "top" ? "bottom" : "top");

/** The groups as they show: the drawn order, without the ids that have no tool now. */
export function shownRail(rail: RailOrder, has: (id: RailId) => boolean): RailOrder {
  const drawn = drawnRail(rail);
  return { top: drawn.top.filter(has), bottom: drawn.bottom.filter(has) };
}

export function areaOf(rail: RailOrder, id: RailId): RailArea | null {
  if (rail.top.includes(id)) return "top";
  if (rail.bottom.includes(id)) return "bottom";
  return null;
}

/** Where one step takes a shown tool, or why it cannot go. */
export function stepMove(rail: RailOrder, shown: RailOrder, id: RailId, step: RailStep): RailMove | string {
  const area = areaOf(shown, id);
  if (!area || id === RAIL_LOCK) return "This tool stays here.";
  if (step === "other") return { area: otherArea(area), before: null };
  const list = shown[area];
  const at = list.indexOf(id);
  if (step === "up") return at === 0 ? "Already first." : { area, before: list[at - 1]! };
  if (at === list.length - 1) return "Already last.";
  // Just after the next shown tool: before whatever the stored order has after it.
  const rest = rail[area].filter((other) => other !== id);
  return { area, before: rest[rest.indexOf(list[at + 1]!) + 1] ?? null };
}

/** The "Arrange rail" menu of a tool; `apply` gets the move, or "reset" for the default order. */
export function arrangeMenu(rail: RailOrder, shown: RailOrder, id: RailId, apply: (change: RailMove | "reset") => void): MenuItem[] {
  const item = (label: string, step: RailStep, kbd?: string): MenuItem => {
    const move = stepMove(rail, shown, id, step);
    return typeof move === "string" ? { label, kbd, disabled: move } : { label, kbd, disabled: false, run: () => apply(move) };
  };
  const there = areaOf(shown, id) === "top" ? "Move to bottom area" : "Move to top area";
  return [
    item("Move up", "up", "alt+shift+arrowup"),
    item("Move down", "down", "alt+shift+arrowdown"),
    item(there, "other"),
    { separator: true },
    { label: "Reset rail order", run: () => apply("reset") },
  ];
}

export interface RailKeyPress {
  key: string;
  altKey: boolean;
  shiftKey: boolean;
  ctrlKey: boolean;
  metaKey: boolean;
}

/** Alt+Shift with an arrow: up and down within the area, left or right to the other one. */
export function railKeyStep(press: RailKeyPress): RailStep | null {
  if (!press.altKey || !press.shiftKey || press.ctrlKey || press.metaKey) return null;
  if (press.key === "ArrowUp") return "up";
  if (press.key === "ArrowDown") return "down";
  if (press.key === "ArrowLeft" || press.key === "ArrowRight") return "other";
  return null;
}

export interface Box {
  left: number;
  top: number;
  right: number;
  bottom: number;
}

export interface AreaBoxes {
  area: RailArea;
  box: Box;
  buttons: ReadonlyArray<{ id: RailId; box: Box }>;
}

export interface RailDrop extends RailMove {
  /** Where the drop line goes: across the area at height `y`. */
  line: { left: number; right: number; y: number };
}

/** A group counts for a drop this far to its left and right too. */
export const AREA_SLACK_PX = 12;
export const DRAG_START_PX = 8;

/**
 * The drop under the pointer: the area whose box, widened at both sides, holds it, before the
 * first other button whose middle lies below it. Null outside both areas.
 */
export function railDropTarget(areas: readonly AreaBoxes[], pointer: { x: number; y: number }, dragged: RailId): RailDrop | null {
  const hit = areas.find(
    ({ box }) => pointer.x >= box.left - AREA_SLACK_PX && pointer.x <= box.right + AREA_SLACK_PX && pointer.y >= box.top && pointer.y <= box.bottom,
  );
  if (!hit) return null;
  const buttons = hit.buttons.filter((button) => button.id !== dragged);
  const at = buttons.findIndex(({ box }) => (box.top + box.bottom) / 2 > pointer.y);
  const next = at < 0 ? undefined : buttons[at];
  const previous = at < 0 ? buttons.at(-1) : buttons[at - 1];
  let y: number;
  if (next && previous) y = (previous.box.bottom + next.box.top) / 2;
  else if (next) y = next.box.top - 2;
  else if (previous) y = previous.box.bottom + 2;
  else y = (hit.box.top + hit.box.bottom) / 2;
  return { area: hit.area, before: next?.id ?? null, line: { left: hit.box.left, right: hit.box.right, y } };
}

export function sameRail(a: RailOrder, b: RailOrder): boolean {
  return a.top.join() === b.top.join() && a.bottom.join() === b.bottom.join();
}
