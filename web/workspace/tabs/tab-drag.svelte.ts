// Dragging a tab: a plain left press on it arms the drag and 6 px of travel starts it. While it
// lasts, a floating copy follows the pointer and the panes on the page, measured each frame,
// say where it would land; the release reorders, moves, splits or detaches. Escape and the
// window losing focus call it off. One drag per tab bar; the pointer allows one at a time.
import { releasePress, watchPress } from "../../frame/dnd/press-watch";
import { swallowClickAfterRelease, swallowNextClick } from "../../frame/dnd/swallow-click";
import { setLiveDrag } from "../../frame/layers/escape-key";
import type { TabTarget } from "../move-tab";
import { dropPreview, edgeScrollStep, releaseReorder, tabDropTarget, type Box, type PaneBoxes, type Point, type TabDropTarget } from "../tab-drop";
import { moveBefore, sameOrder } from "./tab-order";

export const DRAG_START_PX = 6;

export interface TabDragHost {
  /** The bar's pane, numbered from 1. */
  pane(): number;
  /** The bar's tab ids in order. */
  ids(): readonly string[];
  detachable(): boolean;
  reorder(ids: string[], moved: string): void;
  drop(id: string, target: TabTarget, caption: string): void;
  detach(id: string): void;
}

export interface DropPreviewBox {
  box: Box;
  kind: "move" | "split";
}

interface Press {
  id: string;
  node: HTMLElement;
  pointerId: number;
  startX: number;
  startY: number;
  x: number;
  y: number;
  live: boolean;
  /** The pointer moved since the target was last worked out. */
  dirty: boolean;
  frame: number;
  target: TabDropTarget;
  mark: { node: HTMLElement; attribute: string } | null;
  cleanups: Array<() => void>;
}

const NOWHERE: Box = { left: Number.NaN, top: Number.NaN, right: Number.NaN, bottom: Number.NaN };

const paneSection = (pane: number) => document.querySelector<HTMLElement>(`section[data-tab-pane="${pane}"]`);

const tabsOf = (bar: Element | null | undefined): HTMLElement[] => (bar ? [...bar.querySelectorAll<HTMLElement>(".note-tab[data-tab-id]")] : []);

/** Every pane on the page in pane order, with its tab bar and tabs where they are now. */
function measurePanes(): PaneBoxes[] {
  return [...document.querySelectorAll<HTMLElement>("section[data-tab-pane]")]
    .map((section) => ({ section, pane: Number(section.dataset["tabPane"]) }))
    .filter(({ pane }) => Number.isInteger(pane) && pane >= 1)
    .sort((a, b) => a.pane - b.pane)
    .map(({ section }) => {
      const bar = section.querySelector(".workspace-tabs");
      return {
        pane: section.getBoundingClientRect(),
        tabBar: bar?.getBoundingClientRect() ?? NOWHERE,
        tabs: tabsOf(bar).map((tab) => ({ id: tab.dataset["tabId"]!, box: tab.getBoundingClientRect() })),
      };
    });
}

const viewport = () => ({ width: window.innerWidth, height: window.innerHeight });

/** At least a pixel, or a slow approach would never move the list. */
const wholeStep = (step: number) => (step === 0 ? 0 : Math.sign(step) * Math.max(1, Math.round(Math.abs(step))));

export class TabDrag {
  /** The tab being dragged, once the drag is live. */
  id = $state<string | null>(null);
  pointer = $state<Point>({ x: 0, y: 0 });
  caption = $state("");
  preview = $state<DropPreviewBox | null>(null);

  #host: TabDragHost;
  #press: Press | null = null;

  constructor(host: TabDragHost) {
    this.#host = host;
  }

  /** A pointer press on tab `id`; arms a drag when it is a plain left press off the tab's buttons. */
  press(event: PointerEvent, id: string, node: HTMLElement): void {
    if (this.#press || event.button !== 0 || !event.isPrimary) return;
    // A finger on the tab row scrolls it.
    if (event.pointerType === "touch") return;
    if (event.ctrlKey || event.metaKey || event.altKey || event.shiftKey) return;
    if (event.target instanceof Element && event.target.closest("[data-tab-button]")) return;
    const press: Press = {
      id,
      node,
      pointerId: event.pointerId,
      startX: event.clientX,
      startY: event.clientY,
      x: event.clientX,
      y: event.clientY,
      live: false,
      dirty: true,
      frame: 0,
      target: { kind: "none" },
      mark: null,
      cleanups: [],
    };
    this.#press = press;
    watchPress(press, {
      moved: (e) => this.#moved(press, e),
      released: (e) => this.#released(press, e),
      cancelled: () => this.cancel(),
    });
  }

  /** Calls off the drag (or the armed press); the click its release makes is swallowed. */
  cancel(): void {
    const press = this.#press;
    if (!press) return;
    this.#end(press);
    if (press.live) swallowClickAfterRelease(press.pointerId);
  }

  #moved(press: Press, event: PointerEvent): void {
    press.x = event.clientX;
    press.y = event.clientY;
    if (press.live) {
      press.dirty = true;
      return;
    }
    if (Math.hypot(press.x - press.startX, press.y - press.startY) >= DRAG_START_PX) this.#goLive(press);
  }

  #goLive(press: Press): void {
    press.live = true;
    window.getSelection()?.removeAllRanges();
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
    this.#aim(press);
    const tick = () => {
      if (this.#press !== press) return;
      press.frame = requestAnimationFrame(tick);
      if (this.#edgeScroll(press) || press.dirty) this.#aim(press);
    };
    press.frame = requestAnimationFrame(tick);
  }

  /** Scrolls the tab list the pointer nears an end of; true when one moved. */
  #edgeScroll(press: Press): boolean {
    const pointer = { x: press.x, y: press.y };
    for (const list of document.querySelectorAll<HTMLElement>("section[data-tab-pane] .workspace-tabs .tab-list")) {
      const step = wholeStep(edgeScrollStep(pointer, list.getBoundingClientRect()));
      if (step === 0) continue;
      const before = list.scrollLeft;
      list.scrollLeft = before + step;
      return list.scrollLeft !== before;
    }
    return false;
  }

  /** Works out the target under the pointer, with its caption, preview and mark. */
  #aim(press: Press): PaneBoxes[] {
    press.dirty = false;
    const panes = measurePanes();
    const pointer = { x: press.x, y: press.y };
    const ids = this.#host.ids();
    const drop = tabDropTarget({
      tab: press.id,
      pointer,
      window: viewport(),
      panes,
      source: this.#host.pane(),
      sourceTabs: ids.length,
      detachable: this.#host.detachable(),
      dropSupport: true,
    });
    press.target = drop.target;
    this.pointer = pointer;
    this.caption = drop.caption;
    const box = dropPreview(drop.target, panes, viewport());
    const kind = drop.target.kind;
    this.preview = box && (kind === "move" || kind === "split") ? { box, kind } : null;
    this.#mark(press, drop.target, ids);
    return panes;
  }

  /** Marks the tab the dragged one would land before (or after, at the end). */
  #mark(press: Press, target: TabDropTarget, ids: readonly string[]): void {
    let node: HTMLElement | undefined;
    let attribute = "data-drop-before";
    if ((target.kind === "move" || target.kind === "reorder") && !(target.kind === "reorder" && target.index === ids.indexOf(press.id))) {
      const tabs = tabsOf(paneSection(target.pane)?.querySelector(".workspace-tabs"));
      if (target.before === undefined) {
        node = tabs.filter((tab) => tab.dataset["tabId"] !== press.id).at(-1);
        attribute = "data-drop-after";
      } else {
        node = tabs.find((tab) => tab.dataset["tabId"] === target.before);
      }
    }
    if (press.mark?.node === node && press.mark?.attribute === attribute) return;
    press.mark?.node.removeAttribute(press.mark.attribute);
    press.mark = null;
    if (!node) return;
    node.setAttribute(attribute, "");
    press.mark = { node, attribute };
  }

  #released(press: Press, event: PointerEvent): void {
    if (!press.live) {
      // A click follows and selects the tab.
      this.#end(press);
      return;
    }
    press.x = event.clientX;
    press.y = event.clientY;
    const panes = this.#aim(press);
    const { target } = press;
    const caption = this.caption;
    const pane = this.#host.pane();
    const ids = this.#host.ids();
    const list = paneSection(pane)?.querySelector(".workspace-tabs .tab-list")?.getBoundingClientRect();
    this.#end(press);
    swallowNextClick();

    const id = press.id;
    const reorder = (before: string | undefined) => {
      const next = moveBefore(ids, id, before);
      if (!sameOrder(next, ids)) this.#host.reorder(next, id);
    };
    switch (target.kind) {
      case "new-window":
        this.#host.detach(id);
        return;
      case "reorder":
        reorder(target.before);
        return;
      case "move":
        this.#host.drop(id, { pane: target.pane, kind: "move", ...(target.before === undefined ? {} : { before: target.before }) }, caption);
        return;
      case "split":
        this.#host.drop(id, { pane: target.pane, kind: "split", edge: target.edge }, caption);
        return;
      case "none": {
        const near = list ? releaseReorder({ x: press.x, y: press.y }, list, panes[pane - 1]?.tabs ?? [], id) : null;
        if (near) reorder(near.before);
      }
    }
  }

  #end(press: Press): void {
    if (this.#press !== press) return;
    this.#press = null;
    releasePress(press);
    press.mark?.node.removeAttribute(press.mark.attribute);
    press.mark = null;
    this.id = null;
    this.caption = "";
    this.preview = null;
  }
}
