// `use:arrangeList={options}` lets the entries of a list of notes and folders be dragged into
// a new place, through the drag engine: a press on a row picks it up, the engine follows the
// pointer and asks this list where a drop would land; the list answers from all its rows, drawn
// or not, and moves the drawn rows aside for the slot.
import type { Action } from "svelte/action";
import { untrack } from "svelte";
import { app } from "../../frame/app-store.svelte";
import { press, reaimDrag } from "../../frame/dnd/drag-session";
import { dropArea } from "../../frame/dnd/drop-area";
import { drag, type Box, type DragPhase, type InsertionLine } from "../../frame/dnd/drag-state.svelte";
import type { DraggableSpec, DropLocation } from "../../frame/dnd/types";
import type { VaultState } from "../../core/index";
import { isFixedFolder } from "../entry-menu";
import { dropPlacement, PLACEMENT_CAPTIONS, PLACEMENT_SLOP } from "../tree-placement";
import {
  arrangeLayout,
  baseLayout,
  evenSpans,
  shiftFor,
  slotFor,
  stackedSpans,
  throughSlot,
  type ArrangeLayout,
  type ArrangeRow,
  type BaseLayout,
  type RowSpan,
  type Slot,
} from "./arrange-layout";

export interface ArrangeOptions {
  /** The folder that empty space in the list stands for: the folder page's folder; null in the tree, whose root is the Inbox. */
  root: string | null;
  /** Every row in display order, drawn or not. */
  rows: () => readonly ArrangeRow[];
  /**
   * The rows' height, one for all or by index, for a list that draws only the rows in view and
   * lays them out one under the other from its top; without it the drawn rows are measured.
   */
  rowHeight?: number | ((index: number) => number);
  /** What scrolls the list; by default its nearest ancestor that scrolls. */
  scroller?: HTMLElement;
  /** Dragging is offered now: custom order, no search, no selection. */
  enabled: () => boolean;
  expand(folderId: string): void;
  isOpen(folderId: string): boolean;
  title(id: string): string;
}

export const ARRANGE_TARGET = "zelno.tree";
/** The op's own sentence for a place that went away meanwhile. */
export const DESTINATION_CHANGED = "The destination changed. Try dragging again.";
export const ARRANGE_WORDS = { placed: "Item placed.", returned: "Returned to original position." } as const;
const ACTIVATION = { hold: 180, touchHold: 260, move: PLACEMENT_SLOP, swallow: 350 } as const;
const EXPAND_AFTER_MS = 500;
const INDENT = 16;
/** Between the list's sides and the slot. */
const SLOT_INSET = 4;

const ROW = "[data-tree-id]";
const MARKS = ["data-drag-row", "data-drag-source", "data-drag-hidden", "data-drag-into"] as const;

interface Pickup {
  id: string;
  startX: number;
  startY: number;
  height: number;
  /** The vault as the drop began, so the rows move back once the new one arrives. */
  dropState: VaultState | null;
}

interface Geometry {
  layout: ArrangeLayout;
  /** Where the first row's top is on screen. */
  origin: number;
  /** The list's visible part on screen. */
  box: { left: number; right: number; top: number; bottom: number };
}

/** Where the rows of a list are and what a drag over it means; one per list. */
export class ArrangeList {
  readonly node: HTMLElement;
  options: ArrangeOptions;
  #pickup: Pickup | null = null;
  #base: { rows: readonly ArrangeRow[]; base: BaseLayout } | null = null;
  #layout: { base: BaseLayout; dragged: string; layout: ArrangeLayout } | null = null;
  #location: DropLocation | null = null;
  #slot: Slot | null = null;
  #into: string | null = null;
  #expand: { folder: string; timer: ReturnType<typeof setTimeout> } | null = null;
  /** The translation this list gave each drawn row. */
  #shifts = new Map<HTMLElement, number>();
  #observer: MutationObserver | null = null;
  /** The scroller of the drag in progress. */
  #scroller: HTMLElement | null = null;

  constructor(node: HTMLElement, options: ArrangeOptions) {
    this.node = node;
    this.options = options;
  }

  get dragging(): boolean {
    return this.#pickup !== null;
  }

  scroller(): HTMLElement {
    if (this.options.scroller) return this.options.scroller;
    for (let at = this.node.parentElement; at; at = at.parentElement) {
      if (/(auto|scroll)/.test(getComputedStyle(at).overflowY)) return at;
    }
    return document.scrollingElement instanceof HTMLElement ? document.scrollingElement : this.node;
  }

  root(): string | null {
    return this.options.root ?? app.state.folderWithRole("inbox")?.id ?? null;
  }

  /** A plain primary press on a movable row hands the engine a candidate. */
  pressed(event: PointerEvent): void {
    if (event.button !== 0 || event.ctrlKey || event.metaKey || event.shiftKey || event.altKey) return;
    if (!(event.target instanceof Element) || !this.options.enabled()) return;
    const row = event.target.closest<HTMLElement>(ROW);
    const id = row?.dataset["treeId"];
    if (!row || !id || !this.node.contains(row)) return;
    const rec = app.state.get(id);
    if (!rec || isFixedFolder(rec) || !this.options.rows().some((r) => r.id === id && r.kind !== "new-folder")) return;
    const spec: DraggableSpec = {
      id,
      activation: ACTIVATION,
      holder: this.node,
      area: this.node,
      scroller: this.scroller(),
      caption: PLACEMENT_CAPTIONS.start,
      words: { pickedUp: `Picked up ${this.options.title(id)}. Drag to place; Escape cancels.`, ...ARRANGE_WORDS },
    };
    current = this;
    this.#scroller = spec.scroller ?? null;
    this.#pickup = { id, startX: event.clientX, startY: event.clientY, height: row.getBoundingClientRect().height, dropState: null };
    press(row, spec, event);
    if (drag.phase !== "pressed") this.#finish();
  }

  /** The engine's phases: the rows go back once the drag is over, or its drop has landed. */
  follow(phase: DragPhase, state: VaultState): void {
    const pickup = this.#pickup;
    if (!pickup || phase === "pressed" || phase === "live") return;
    if (phase === "dropping") {
      if (pickup.dropState === null) pickup.dropState = state;
      else if (pickup.dropState !== state) this.#finish();
      return;
    }
    this.#finish();
  }

  #layoutOf(rows: readonly ArrangeRow[], dragged: string): ArrangeLayout {
    // Measured rows are measured again for each drag; computed ones only when the rows change.
    let base = this.#base?.rows === rows ? this.#base.base : null;
    if (!base) {
      base = baseLayout(rows, this.#spans(rows));
      this.#base = { rows, base };
    }
    const known = this.#layout;
    if (known && known.base === base && known.dragged === dragged) return known.layout;
    const layout = arrangeLayout(base, dragged);
    this.#layout = { base, dragged, layout };
    return layout;
  }

  /** The rows' places below the first row's top. */
  #spans(rows: readonly ArrangeRow[]): RowSpan[] {
    const height = this.options.rowHeight;
    if (typeof height === "number") return evenSpans(rows.length, height);
    if (height) return stackedSpans(rows.length, height);
    const top = this.node.getBoundingClientRect().top;
    const drawn = new Map<string, RowSpan>();
    for (const element of this.node.querySelectorAll<HTMLElement>(ROW)) {
      const box = element.getBoundingClientRect();
      drawn.set(element.dataset["treeId"]!, { top: box.top - (this.#shifts.get(element) ?? 0) - top, height: box.height });
    }
    let bottom = 0;
    return rows.map((row) => {
      // A row that is not drawn takes no room and is never under the pointer.
      const span = drawn.get(row.id) ?? { top: bottom, height: 0 };
      bottom = span.top + span.height;
      return span;
    });
  }

  /** Where the first row's top is on screen now, from any drawn row. */
  #origin(layout: ArrangeLayout): number {
    if (this.options.rowHeight === undefined) return this.node.getBoundingClientRect().top;
    for (const element of this.node.querySelectorAll<HTMLElement>(ROW)) {
      const at = layout.index.get(element.dataset["treeId"]!);
      if (at === undefined) continue;
      return element.getBoundingClientRect().top - (this.#shifts.get(element) ?? 0) - (layout.spans[at] as RowSpan).top;
    }
    return this.node.getBoundingClientRect().top;
  }

  #geometry(dragged: string): Geometry {
    const layout = this.#layoutOf(this.options.rows(), dragged);
    const list = this.node.getBoundingClientRect();
    const scroller = this.#scroller ?? this.scroller();
    const view = scroller.getBoundingClientRect();
    const top = view.top + scroller.clientTop;
    return {
      layout,
      origin: this.#origin(layout),
      box: { left: Math.max(list.left, view.left), right: Math.min(list.right, view.right), top: Math.max(list.top, top), bottom: top + scroller.clientHeight },
    };
  }

  /** Where a drop at the point would land, with its caption; null close to the press. */
  locate(x: number, y: number): DropLocation | null {
    const pickup = this.#pickup;
    const root = this.root();
    if (!pickup || !root) return null;
    if (Math.hypot(x - pickup.startX, y - pickup.startY) < PLACEMENT_SLOP) {
      this.#aimed(null, null, null);
      return null;
    }
    const { layout, origin, box } = this.#geometry(pickup.id);
    const along = throughSlot(y - origin, this.#slot);
    if (along === null && this.#location) return this.#location;
    const placement = dropPlacement(app.state, {
      rows: layout.rows,
      list: { left: box.left, width: box.right - box.left, top: box.top - origin, height: box.bottom - box.top },
      pointer: { x, y: along ?? y - origin },
      // How far the pointer went was judged above, on screen.
      start: { x: Number.POSITIVE_INFINITY, y: 0 },
      id: pickup.id,
      root,
    });
    if (!placement.valid) {
      this.#aimed({ key: "", valid: false, caption: placement.caption }, null, null);
      return this.#location;
    }
    const { folder, where, row, caption } = placement;
    const location: DropLocation = { key: folder, valid: true, folder, where, row, caption };
    if (placement.before !== undefined) location.before = placement.before;
    if (placement.after !== undefined) location.after = placement.after;
    const rootRow = layout.rows.find((r) => r.id === root);
    const slot = slotFor(layout, placement, pickup.height, rootRow ? rootRow.depth + 1 : 0);
    this.#aimed(location, slot, where === "inside" ? row : null);
    return location;
  }

  #aimed(location: DropLocation | null, slot: Slot | null, into: string | null): void {
    this.#location = location;
    this.#slot = slot;
    this.#into = into;
    this.#hoverExpand(into);
    this.#mark();
  }

  /** Resting inside a closed folder opens it. */
  #hoverExpand(folder: string | null): void {
    const closed = folder !== null && this.#kindOf(folder) === "folder" && !this.options.isOpen(folder);
    if (closed && this.#expand?.folder === folder) return;
    clearTimeout(this.#expand?.timer);
    this.#expand = null;
    if (!closed) return;
    const timer = setTimeout(() => {
      this.#expand = null;
      if (!this.#pickup || this.#into !== folder) return;
      this.options.expand(folder);
      reaimDrag();
    }, EXPAND_AFTER_MS);
    this.#expand = { folder, timer };
  }

  #kindOf(id: string): ArrangeRow["kind"] | undefined {
    const known = this.#base;
    const at = known?.base.index.get(id);
    return at === undefined ? undefined : known?.rows[at]?.kind;
  }

  /** The slot on screen, clipped to the list's visible part. */
  line(location: DropLocation): InsertionLine | null {
    const slot = this.#slot;
    const pickup = this.#pickup;
    if (!slot || !pickup || location["valid"] !== true) return null;
    const { origin, box } = this.#geometry(pickup.id);
    const left = box.left + SLOT_INSET + slot.depth * INDENT;
    return { left, top: origin + slot.top, width: Math.max(0, box.right - SLOT_INSET - left), height: slot.height, clip: { top: box.top, bottom: box.bottom } };
  }

  /** Where the entry is drawn after the drop, when that is in view. */
  landing(id: string): Box | null {
    const rows = this.options.rows();
    const at = rows.findIndex((row) => row.id === id);
    if (at < 0) return null;
    const { layout, origin, box } = this.#geometry(id);
    const span = layout.spans[at] as RowSpan;
    const top = origin + span.top;
    if (span.height === 0 || top < box.top || top + span.height > box.bottom) return null;
    const left = box.left + SLOT_INSET + (rows[at] as ArrangeRow).depth * INDENT;
    return { left, top, width: box.right - left, height: span.height };
  }

  /** Marks the drawn rows for the drag: the dragged one, its folder's contents, the lit folder, and the shift for the slot. */
  #mark(): void {
    const pickup = this.#pickup;
    const known = this.#layout;
    if (!pickup || !known) return;
    const { layout } = known;
    for (const element of this.node.querySelectorAll<HTMLElement>(ROW)) {
      const id = element.dataset["treeId"]!;
      const at = layout.index.get(id);
      if (at === undefined) continue;
      element.toggleAttribute("data-drag-row", true);
      element.toggleAttribute("data-drag-source", id === pickup.id);
      element.toggleAttribute("data-drag-hidden", layout.hidden.has(id));
      element.toggleAttribute("data-drag-into", id === this.#into);
      const shift = shiftFor((layout.spans[at] as RowSpan).top, this.#slot);
      if ((this.#shifts.get(element) ?? 0) === shift) {
        if (!this.#shifts.has(element)) this.#shifts.set(element, 0);
        continue;
      }
      this.#shifts.set(element, shift);
      if (shift) element.style.setProperty("translate", `0 ${shift}px`);
      else element.style.removeProperty("translate");
    }
    // Rows the list draws afresh as it scrolls get their marks too.
    if (!this.#observer) {
      this.#observer = new MutationObserver(() => this.#mark());
      this.#observer.observe(this.node, { childList: true, subtree: true });
    }
  }

  #finish(): void {
    this.#observer?.disconnect();
    this.#observer = null;
    clearTimeout(this.#expand?.timer);
    this.#expand = null;
    for (const element of this.#shifts.keys()) {
      for (const mark of MARKS) element.removeAttribute(mark);
      element.style.removeProperty("translate");
    }
    this.#shifts.clear();
    this.#pickup = null;
    this.#scroller = null;
    this.#layout = null;
    if (this.options.rowHeight === undefined) this.#base = null;
    this.#location = null;
    this.#slot = null;
    this.#into = null;
  }

  destroy(): void {
    this.#finish();
    if (current === this) current = null;
  }
}

const lists = new WeakMap<HTMLElement, ArrangeList>();
/** The list the drag in progress, or the last one, started from. */
let current: ArrangeList | null = null;

export function arrangeListOf(area: HTMLElement): ArrangeList | undefined {
  return lists.get(area);
}

export function currentArrangeList(): ArrangeList | null {
  return current;
}

export const arrangeList: Action<HTMLElement, ArrangeOptions> = (node, options) => {
  const list = new ArrangeList(node, options);
  lists.set(node, list);
  // The list marks its own rows; the engine leaves the list itself unmarked.
  const area = dropArea(node, { target: ARRANGE_TARGET, marks: false });
  const down = (event: PointerEvent) => list.pressed(event);
  // The browser's own drag of a row's link or image would fight the engine.
  const nativeDrag = (event: DragEvent) => {
    if (list.options.enabled() && event.target instanceof Element && event.target.closest(ROW)) event.preventDefault();
  };
  // Once a finger holds an entry, moving it drags the entry, not the list.
  const touchMove = (event: TouchEvent) => {
    if (event.cancelable && list.dragging && drag.phase === "live") event.preventDefault();
  };
  node.addEventListener("pointerdown", down);
  node.addEventListener("dragstart", nativeDrag);
  node.addEventListener("touchmove", touchMove, { passive: false });
  const stop = $effect.root(() => {
    $effect(() => {
      const phase = drag.phase;
      const state = app.state;
      untrack(() => list.follow(phase, state));
    });
  });
  return {
    update(next: ArrangeOptions) {
      list.options = next;
    },
    destroy() {
      stop();
      list.destroy();
      lists.delete(node);
      area?.destroy?.();
      node.removeEventListener("pointerdown", down);
      node.removeEventListener("dragstart", nativeDrag);
      node.removeEventListener("touchmove", touchMove);
    },
  };
};
