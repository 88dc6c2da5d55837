// Dragging a rail tool: a plain primary press arms it and 8 px of travel lifts it. While it
// lasts a ghost follows the pointer and the groups, measured each frame, say where it would
// land; the release moves it. Escape, a cancelled pointer and the window losing focus call it
// off, and the click the release makes is swallowed either way.
import { releasePress, watchPress } from "../../frame/dnd/press-watch";
import { swallowClickAfterRelease, swallowNextClick } from "../../frame/dnd/swallow-click";
import { setLiveDrag } from "../../frame/layers/escape-key";
import type { RailId } from "../rail";
import { DRAG_START_PX, railDropTarget, type AreaBoxes, type RailDrop } from "./rail-arrange";

export interface RailDragHost {
  /** The groups and their buttons where they are now. */
  measure(): AreaBoxes[];
  drop(id: RailId, drop: RailDrop): void;
}

interface Press {
  id: RailId;
  node: HTMLElement;
  pointerId: number;
  startX: number;
  startY: number;
  live: boolean;
  frame: number;
  cleanups: Array<() => void>;
}

export class RailDrag {
  /** The lifted tool, once the drag is live. */
  id = $state<RailId | null>(null);
  pointer = $state({ x: 0, y: 0 });
  target = $state<RailDrop | null>(null);

  #host: RailDragHost;
  #press: Press | null = null;

  constructor(host: RailDragHost) {
    this.#host = host;
  }

  press(event: PointerEvent, id: RailId, node: HTMLElement): void {
    if (this.#press || event.button !== 0 || !event.isPrimary) return;
    if (event.ctrlKey || event.metaKey || event.altKey || event.shiftKey) return;
    const press: Press = { id, node, pointerId: event.pointerId, startX: event.clientX, startY: event.clientY, live: false, frame: 0, cleanups: [] };
    this.#press = press;
    watchPress(press, {
      moved: (e) => this.#moved(press, e),
      released: (e) => this.#released(press, e),
      cancelled: () => this.cancel(),
    });
  }

  /** Calls off the drag (or the armed press); nothing moves. */
  cancel(): void {
    const press = this.#press;
    if (!press) return;
    this.#end(press);
    if (press.live) swallowClickAfterRelease(press.pointerId);
  }

  #moved(press: Press, event: PointerEvent): void {
    this.pointer = { x: event.clientX, y: event.clientY };
    if (press.live) return;
    if (Math.hypot(event.clientX - press.startX, event.clientY - press.startY) >= DRAG_START_PX) this.#goLive(press);
  }

  #goLive(press: Press): void {
    press.live = true;
    try {
      press.node.setPointerCapture(press.pointerId);
    } catch {
      // The pointer is already gone; its release or cancel follows.
    }
    const lost = (event: PointerEvent) => event.pointerId === press.pointerId && this.cancel();
    press.node.addEventListener("lostpointercapture", lost);
    press.cleanups.push(() => press.node.removeEventListener("lostpointercapture", lost));
    press.cleanups.push(setLiveDrag(() => this.cancel()));
    this.id = press.id;
    // Measured every frame: the groups grow room for a drop once the rail shows it is dragging.
    const tick = () => {
      if (this.#press !== press) return;
      this.#aim(press);
      press.frame = requestAnimationFrame(tick);
    };
    tick();
  }

  #aim(press: Press): RailDrop | null {
    this.target = railDropTarget(this.#host.measure(), this.pointer, press.id);
    return this.target;
  }

  #released(press: Press, event: PointerEvent): void {
    if (!press.live) {
      // A click follows and runs the tool.
      this.#end(press);
      return;
    }
    this.pointer = { x: event.clientX, y: event.clientY };
    const drop = this.#aim(press);
    this.#end(press);
    swallowNextClick();
    if (drop) this.#host.drop(press.id, drop);
  }

  #end(press: Press): void {
    if (this.#press !== press) return;
    this.#press = null;
    releasePress(press);
    this.id = null;
    this.target = null;
  }
}
