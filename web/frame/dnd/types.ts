// The shapes that screens hand the drag engine: what may be dragged, where it may land, and
// what a drop does.
import type { OpArgs, VaultState } from "../../core/index";
import type { Box, InsertionLine } from "./drag-state.svelte";

/** Where a drop would land: the area's key, the neighbours around the spot, and whatever else the target needs. */
export interface DropLocation {
  key: string;
  /** The id of the row it goes before. */
  before?: string;
  /** The id of the row it follows. */
  after?: string;
  [field: string]: unknown;
}

/** A draggable row of a drop area, as measured on screen. */
export interface RowBox {
  id: string;
  top: number;
  bottom: number;
}

export interface DropContext {
  state: VaultState;
  today: string;
  now: string;
  newId: () => string;
}

export interface DropCall {
  op: string;
  args?: OpArgs;
}

/** One entry a Move-to menu offers. */
export interface MoveChoice {
  location: DropLocation;
  label: string;
  group: string;
}

export interface DropTarget {
  id: string;
  /** Record kinds taken: `note`, `todo`, `event` test an item's facets, any other name its type. */
  accepts: readonly string[];
  /**
   * Where a drop at the point would land, or nothing. The rows are the area's draggable rows
   * not being dragged, measured when the drag began or the page last scrolled. Without it the
   * default list locate is used.
   */
  locate?(area: HTMLElement, x: number, y: number, rows: readonly RowBox[]): DropLocation | null | undefined;
  /** A refusal, or nothing when the drop is allowed. */
  can?(ids: readonly string[], location: DropLocation, state: VaultState): string | null | undefined;
  /** The text shown while over the target. */
  label(ids: readonly string[], location: DropLocation, state: VaultState): string;
  ops(ids: readonly string[], location: DropLocation, context: DropContext): readonly DropCall[];
  /** The confirmation; empty when the op's own toast says enough. */
  done?(count: number, location: DropLocation, context: DropContext): string;
  targets?(ids: readonly string[], state: VaultState): readonly MoveChoice[];
  settled?(ids: readonly string[], location: DropLocation, ghost: DOMRect | null): void;
  /** The target draws its own preview, so no ghost is shown over it. */
  own?: boolean;
  /** Where the insertion line or slot goes for a location, in place of the line between measured rows; null for none. */
  line?(area: HTMLElement, location: DropLocation): InsertionLine | null;
  /** Says every new label, not only the first one over an area. */
  sayLabels?: boolean;
  /** Shown when the drop is no longer allowed at release, in place of the engine's sentence. */
  changed?: string;
  /** The attribute that names a row's id in this target's areas, when it is not the draggable's own. */
  rowAttribute?: string;
  /** Where the dropped item sits now, asked a frame after `settled`: the ghost settles there. */
  landing?(ids: readonly string[], location: DropLocation): Box | null;
}

/** A drag that starts by holding still or by a short move, touch included. */
export interface DragActivation {
  /** Holding a mouse or pen this long, in ms, starts the drag. */
  hold: number;
  /** Holding a finger this long starts the drag; a finger that moves first lets the page scroll. */
  touchHold: number;
  /** A mouse moved this far starts the drag; released no farther from the press, it was a click. */
  move: number;
  /** How long after a drag its click is swallowed, in ms. */
  swallow: number;
}

/** What a drag says in its own words; with them, a refusal shows as the caption and is not toasted. */
export interface DragWords {
  pickedUp: string;
  placed: string;
  returned: string;
}

export interface DraggableSpec {
  id: string;
  /** The ids dragged together when this id is among them, in display order: normally the selection. */
  group?(): readonly string[];
  /** May be dragged by touch, after a hold. */
  touch?: boolean;
  /** The ghost keeps the element's size and where it was grabbed. */
  card?: boolean;
  /** Picked up but never dropped: this text says why. */
  readOnly?: string;
  /** A touch hold released without moving. */
  long?(point: { x: number; y: number }): void;
  /** A plan block that may be resized; read by the screens' drag-start hooks. */
  block?: boolean;
  /** Starts after a hold or a short move instead of the default press. */
  activation?: DragActivation;
  /** Holds the pointer while live, in place of the element: a list whose rows leave the page as it scrolls. */
  holder?: HTMLElement;
  /** The one drop area the drag aims at wherever the pointer is; its target places every point. */
  area?: HTMLElement;
  /** Scrolled when the pointer comes near its top or bottom edge. */
  scroller?: HTMLElement;
  words?: DragWords;
  /** Shown while no target places the drag. */
  caption?: string;
}

export interface ResizeHandler {
  move(x: number, y: number): void;
  drop(x: number, y: number): void;
  cancel?(): void;
}

/** What a drag-start hook gives: false refuses the drag. */
export type DragStartResult = false | void | undefined | { meta?: unknown; resize?: ResizeHandler };

export type DragStartHook = (element: HTMLElement, event: PointerEvent, spec: DraggableSpec) => DragStartResult;

/** A drop area's settings: `use:dropArea={{ target, key, anchor, inset }}`. */
export interface DropAreaOptions {
  target: string;
  key?: string;
  /** Where the insertion line goes when the list is empty: under this element. */
  anchor?: HTMLElement | null;
  /** How far in the insertion line starts, for text lists. */
  inset?: number;
  /** False: the area never shows a dim, over or refused state; its target draws its own. */
  marks?: boolean;
}
