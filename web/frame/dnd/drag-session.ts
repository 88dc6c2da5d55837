// The pointer's side of a drag: a press, the mouse's 4 px or the touch hold that starts it (or
// a draggable's own hold and distance), one tracked point per animation frame, scrolling a list at
// its edges, and every way it ends. One drag at a time.
import { displayTitle } from "../../core/index";
import { app } from "../app-store.svelte";
import { setLiveDrag } from "../layers/escape-key";
import { LAYER_RANKS, layers } from "../layers/layer-stack";
import { getPref } from "../prefs/pref-store.svelte";
import { announce } from "./announce";
import { edgeStep } from "./edge-scroll";
import { areaGeometry, forgetGeometry, insertionLine, scrolledGeometry } from "./area-geometry";
import { areaOptions, areas } from "./drop-area";
import { markSources, resetDrag, snapBack } from "./drag-finish";
import { runDragStartHooks } from "./drag-hooks";
import { swallowClickAfterRelease, swallowNextClick } from "./swallow-click";
import { drag } from "./drag-state.svelte";
import { acceptsAll, dragWhat, dropTarget, refusalOf } from "./drop-targets";
import { locateIn, releaseDrop, type Aim } from "./drop-release";
import { areaAt } from "./hit-test";
import { dimAreas, restingState, setAreaState, setDocumentMode } from "./marks";
import type { InsertionLine } from "./drag-state.svelte";
import type { DraggableSpec, DropLocation, ResizeHandler } from "./types";

export const MOUSE_THRESHOLD = 4;
export const TOUCH_HOLD_MS = 400;
export const TOUCH_SLOP = 8;
/** Moves this close to the last handled point change nothing. */
export const JITTER = 2;
/** Where a lifted item floats, from the finger. */
export const LIFT_LEFT = 24;
export const LIFT_ABOVE = 48;
export const LIFT_ABOVE_PHONE = 56;

/** A press that starts here is the field's or the control's, never a drag. */
const NOT_A_DRAG = 'input, textarea, select, [contenteditable]:not([contenteditable="false"]), [data-no-drag], [data-drag-lifted]';

interface Session {
  node: HTMLElement;
  spec: DraggableSpec;
  pointerId: number;
  touch: boolean;
  phase: "pressed" | "lifted" | "live";
  startX: number;
  startY: number;
  x: number;
  y: number;
  /** The last point handled in a frame; NaN makes the next frame handle any point. */
  handledX: number;
  handledY: number;
  frame: number;
  hold: ReturnType<typeof setTimeout> | undefined;
  /** The pointer has been farther from the press than the draggable's activation distance. */
  away: boolean;
  captured: boolean;
  /** A scroll since the last frame. */
  scrolled: boolean;
  resize: ResizeHandler | null;
  ids: readonly string[];
  dragged: ReadonlySet<string>;
  aim: Aim;
  /** Undoes what the session added to the page. */
  cleanups: Array<() => void>;
}

let session: Session | null = null;

function startsInsideControl(target: EventTarget | null, node: HTMLElement): boolean {
  if (!(target instanceof Element)) return false;
  const control = target.closest(NOT_A_DRAG);
  if (control && node.contains(control)) return true;
  const open = target.closest("[open]");
  return !!open && open !== node && node.contains(open);
}

function listen<K extends keyof WindowEventMap>(s: Session, type: K, handler: (event: WindowEventMap[K]) => void): void {
  window.addEventListener(type, handler, true);
  s.cleanups.push(() => window.removeEventListener(type, handler, true));
}

/** A pointer down on a draggable. */
export function press(node: HTMLElement, spec: DraggableSpec, event: PointerEvent): void {
  if (session || event.button !== 0 || !event.isPrimary) return;
  if (startsInsideControl(event.target, node)) return;
  const touch = event.pointerType === "touch";
  if (touch && !spec.activation && !(spec.touch && getPref("dnd.touch") === true)) return;
  const start = runDragStartHooks(node, event, spec);
  if (!start) return;
  // A ghost still snapping home from the last drag goes now.
  if (drag.phase !== "idle") resetDrag();
  const s: Session = {
    node,
    spec,
    pointerId: event.pointerId,
    touch,
    phase: "pressed",
    startX: event.clientX,
    startY: event.clientY,
    x: event.clientX,
    y: event.clientY,
    handledX: Number.NaN,
    handledY: Number.NaN,
    frame: 0,
    hold: undefined,
    away: false,
    captured: false,
    scrolled: false,
    resize: start.resize,
    ids: [],
    dragged: new Set(),
    aim: { area: null, target: null, location: null, refusal: null },
    cleanups: [],
  };
  session = s;
  drag.phase = "pressed";
  drag.meta = start.meta;
  listen(s, "pointermove", (e) => e.pointerId === s.pointerId && moved(s, e));
  listen(s, "pointerup", (e) => e.pointerId === s.pointerId && released(s, e));
  listen(s, "pointercancel", (e) => e.pointerId === s.pointerId && cancel(s, false));
  // Element blurs reach a capturing window listener too; only the window losing focus counts.
  listen(s, "blur", (e) => e.target === window && cancel(s));
  // A long touch asks for the context menu, and a drag selects no text. The menu of what lies
  // under a live drag stays shut too.
  listen(s, "contextmenu", (e) => {
    if (s.phase === "pressed") return;
    e.preventDefault();
    if (s.phase === "live") e.stopImmediatePropagation();
  });
  listen(s, "selectstart", (e) => s.phase === "live" && e.preventDefault());
  const activation = spec.activation;
  if (activation) s.hold = setTimeout(() => s.phase === "pressed" && session === s && goLive(s), touch ? activation.touchHold : activation.hold);
  else if (touch) s.hold = setTimeout(() => lift(s), TOUCH_HOLD_MS);
}

function distance(s: Session, x: number, y: number): number {
  return Math.hypot(s.x - x, s.y - y);
}

function moved(s: Session, event: PointerEvent): void {
  s.x = event.clientX;
  s.y = event.clientY;
  const far = distance(s, s.startX, s.startY);
  const activation = s.spec.activation;
  if (s.phase === "pressed" && activation) {
    if (far < activation.move) return;
    if (s.touch) quit(s);
    else goLive(s);
    return;
  }
  if (s.phase === "pressed") {
    // A finger that travels before the hold is over scrolls the page.
    if (s.touch) {
      if (far > TOUCH_SLOP) quit(s);
    } else if (far >= MOUSE_THRESHOLD) {
      goLive(s);
    }
    return;
  }
  if (s.phase === "lifted") {
    if (distance(s, s.handledX, s.handledY) > JITTER) goLive(s);
    return;
  }
  if (!s.away && far >= (activation?.move ?? 0)) {
    s.away = true;
    capture(s);
  }
  schedule(s);
}

function lift(s: Session): void {
  if (session !== s || s.phase !== "pressed") return;
  s.phase = "lifted";
  s.handledX = s.x;
  s.handledY = s.y;
  drag.phase = "lifted";
  drag.lifted = true;
  drag.phone = app.phone;
  s.node.setAttribute("data-drag-lifted", "");
  s.cleanups.push(() => s.node.removeAttribute("data-drag-lifted"));
  s.cleanups.push(layers.register(LAYER_RANKS.lifted, () => cancel(s)));
  navigator.vibrate?.(10);
}

/**
 * The holder takes the pointer. A drag started by holding still waits until the pointer leaves
 * its activation distance, so that a release close by stays a click on what was pressed.
 */
function capture(s: Session): void {
  if (s.captured) return;
  s.captured = true;
  const holder = s.spec.holder ?? s.node;
  try {
    holder.setPointerCapture(s.pointerId);
  } catch {
    // The pointer is already gone; its cancel or release follows.
  }
  holder.setAttribute("data-drag-capture", "");
  s.cleanups.push(() => {
    holder.removeAttribute("data-drag-capture");
    if (holder.hasPointerCapture?.(s.pointerId)) holder.releasePointerCapture(s.pointerId);
  });
  // A capture the press's own child held, handed over to the holder, is no loss.
  const lost = (event: PointerEvent) => event.target === holder && event.pointerId === s.pointerId && cancel(s);
  holder.addEventListener("lostpointercapture", lost);
  s.cleanups.push(() => holder.removeEventListener("lostpointercapture", lost));
}

function goLive(s: Session): void {
  s.phase = "live";
  clearTimeout(s.hold);
  window.getSelection()?.removeAllRanges();
  s.away = distance(s, s.startX, s.startY) >= (s.spec.activation?.move ?? 0);
  if (s.away) capture(s);
  // Row positions are taken again in the next frame, however many scroll events come before it.
  listen(s, "scroll", () => {
    s.scrolled = true;
    s.handledX = Number.NaN;
    schedule(s);
  });
  listen(s, "resize", () => {
    forgetGeometry();
    s.handledX = Number.NaN;
    schedule(s);
  });
  s.cleanups.push(setLiveDrag(() => cancel(s)));

  drag.phase = "live";
  if (s.resize) {
    drag.mode = "resize";
    setDocumentMode("resize");
    schedule(s);
    return;
  }
  const spec = s.spec;
  const group = spec.group?.() ?? [];
  const ids = group.includes(spec.id) ? [...group] : [spec.id];
  const state = app.state;
  if (!ids.every((id) => state.get(id) !== undefined)) {
    quit(s);
    return;
  }
  s.ids = ids;
  s.dragged = new Set(ids);
  const box = s.node.getBoundingClientRect();
  drag.ids = ids;
  drag.title = displayTitle(state.get(ids[0]!));
  drag.what = dragWhat(ids, state);
  drag.origin = { left: box.left, top: box.top, width: box.width, height: box.height };
  drag.card = spec.card ? { dx: s.startX - box.left, dy: s.startY - box.top, width: box.width, height: box.height } : null;
  drag.phone = app.phone;
  drag.x = s.x;
  drag.y = s.y;
  markSources(ids);
  if (spec.readOnly) {
    drag.refused = true;
    drag.label = spec.readOnly;
    setDocumentMode("refused");
  } else {
    dimAreas(areas);
    setDocumentMode("none");
  }
  announce(spec.words?.pickedUp ?? `Picked up ${drag.what}`);
  schedule(s);
}

function schedule(s: Session): void {
  if (!s.frame) s.frame = requestAnimationFrame(() => frame(s));
}

function frame(s: Session): void {
  s.frame = 0;
  if (session !== s || s.phase !== "live") return;
  // NaN (a point never handled) is never still.
  const still = Math.abs(s.x - s.handledX) <= JITTER && Math.abs(s.y - s.handledY) <= JITTER;
  if (!still) track(s);
  // The scroll's own event takes the rows' new places into the next frame.
  if (edgeScroll(s)) schedule(s);
}

/** Scrolls the draggable's list a step when the pointer is near its edge; true while it goes on. */
function edgeScroll(s: Session): boolean {
  const scroller = s.spec.scroller;
  if (!scroller?.isConnected || !s.away || s.resize) return false;
  const box = scroller.getBoundingClientRect();
  const top = box.top + scroller.clientTop;
  const step = edgeStep(s.x, s.y, {
    left: box.left,
    right: box.right,
    top,
    bottom: top + scroller.clientHeight,
    scrollTop: scroller.scrollTop,
    maxScroll: scroller.scrollHeight - scroller.clientHeight,
  });
  if (step === 0) return false;
  scroller.scrollTop += step;
  return true;
}

/** Follows the pointer: the ghost, the target under it, its location, label, marks and line. */
function track(s: Session): void {
  if (s.scrolled) {
    s.scrolled = false;
    scrolledGeometry();
  }
  s.handledX = s.x;
  s.handledY = s.y;
  drag.x = s.x;
  drag.y = s.y;
  if (s.resize) {
    s.resize.move(s.x, s.y);
    return;
  }
  if (s.spec.readOnly) return;
  const area = s.spec.area;
  aim(s, area ? (area.isConnected ? area : null) : areaAt(s.x, s.y));
}

function sameLocation(a: DropLocation | null, b: DropLocation | null): boolean {
  if (a === b) return true;
  if (!a || !b) return false;
  const keys = Object.keys(a);
  return keys.length === Object.keys(b).length && keys.every((key) => a[key] === b[key]);
}

function aim(s: Session, area: HTMLElement | null): void {
  const previous = s.aim;
  const changed = area !== previous.area;
  if (changed && previous.area?.isConnected) setAreaState(previous.area, restingState(previous.area));
  const next: Aim = { area, target: null, location: null, refusal: null };
  const said = drag.label;
  let label = s.spec.caption ?? "";
  let line: InsertionLine | null = null;
  const target = area ? dropTarget(area.dataset["dropTarget"]) : undefined;
  const state = app.state;
  if (area && target && acceptsAll(target, s.ids, state)) {
    const geometry = areaGeometry(area, s.dragged);
    const location = locateIn(target, area, s.x, s.y, geometry.rows);
    if (location) {
      const kept = sameLocation(location, previous.location) ? previous.location : location;
      next.target = target;
      next.location = kept;
      next.refusal = refusalOf(target, s.ids, location, state);
      label = next.refusal ?? target.label(s.ids, location, state);
      if (!next.refusal) {
        line = target.line ? target.line(area, kept ?? location) : insertionLine(geometry, location, areaOptions(area)?.inset ?? 0, !target.locate);
      }
    }
  }
  s.aim = next;
  drag.target = next.target?.id ?? null;
  drag.location = next.location;
  drag.refused = next.refusal !== null;
  drag.label = label;
  drag.own = !!next.target?.own;
  if (!sameLine(drag.line, line)) drag.line = line;
  if (area) setAreaState(area, next.target ? (next.refusal ? "refused" : "over") : restingState(area));
  setDocumentMode(next.target ? (next.refusal ? "refused" : "move") : "none");
  if (next.target && label && (changed || (next.target.sayLabels && label !== said))) announce(label);
}

function sameLine(a: InsertionLine | null, b: InsertionLine | null): boolean {
  if (a === b) return true;
  if (!a || !b) return false;
  return a.left === b.left && a.top === b.top && a.width === b.width && a.height === b.height && a.clip?.top === b.clip?.top && a.clip?.bottom === b.clip?.bottom;
}

function outsideWindow(x: number, y: number): boolean {
  return x < 0 || y < 0 || x >= window.innerWidth || y >= window.innerHeight;
}

function released(s: Session, event: PointerEvent): void {
  s.x = event.clientX;
  s.y = event.clientY;
  const phase = s.phase;
  if (phase === "pressed") {
    quit(s);
    return;
  }
  // Held still and let go close to the press: a mouse clicked what it pressed.
  if (s.spec.activation && !s.away && !s.touch) {
    quit(s);
    return;
  }
  swallowNextClick(s.spec.activation?.swallow);
  if (phase === "lifted") {
    quit(s);
    s.spec.long?.({ x: s.x, y: s.y });
    return;
  }
  if (outsideWindow(s.x, s.y) || (s.spec.activation && !s.away)) {
    cancel(s, false);
    return;
  }
  // The last point counts even when its frame has not come yet.
  if (s.frame || distance(s, s.handledX, s.handledY) > 0) track(s);
  end(s);
  if (s.resize) {
    s.resize.drop(s.x, s.y);
    resetDrag();
    return;
  }
  void releaseDrop({ ids: s.ids, dragged: s.dragged, x: s.x, y: s.y, readOnly: s.spec.readOnly, words: s.spec.words, aim: s.aim });
}

/**
 * Escape, a lost pointer, a lost window: nothing happens and the ghost goes home. Unless the
 * pointer is already up or gone, the click its release will make is swallowed.
 */
function cancel(s: Session, pointerDown = true): void {
  if (session !== s) return;
  if (s.phase !== "live") {
    quit(s);
    return;
  }
  end(s);
  if (pointerDown) swallowClickAfterRelease(s.pointerId, s.spec.activation?.swallow);
  if (s.resize) {
    s.resize.cancel?.();
    resetDrag();
    return;
  }
  snapBack(s.spec.words?.returned);
}

/** Ends a drag that never went live: nothing to snap back. */
function quit(s: Session): void {
  end(s);
  resetDrag();
}

/** Takes the session's listeners, timers and claims off the page. */
function end(s: Session): void {
  if (session !== s) return;
  session = null;
  clearTimeout(s.hold);
  if (s.frame) cancelAnimationFrame(s.frame);
  s.frame = 0;
  for (const cleanup of s.cleanups.splice(0).reverse()) cleanup();
}

/** While lifted or dragging, a touch on this element moves the item, not the page. */
export function holdsTouch(node: HTMLElement): boolean {
  return !!session && session.node === node && session.phase !== "pressed";
}

/** The page under a still pointer changed (a folder opened): the next frame aims again. */
export function reaimDrag(): void {
  if (session?.phase !== "live") return;
  session.handledX = Number.NaN;
  schedule(session);
}

/** Calls off the drag in progress, if any, as Escape would. */
export function cancelDrag(): void {
  if (session) cancel(session);
}
