// The drag in progress, as screens and the drag layer see it. Only the engine writes it.
import type { DropLocation } from "./types";

export type DragPhase = "idle" | "pressed" | "lifted" | "live" | "dropping" | "snapping" | "settling";

export interface Box {
  left: number;
  top: number;
  width: number;
  height: number;
}

export interface InsertionLine {
  left: number;
  top: number;
  width: number;
  /** A slot this high holding a copy of the dragged item, in place of a thin line. */
  height?: number;
  /** The part of the page the slot may show in, vertically: its list's visible part. */
  clip?: { top: number; bottom: number };
}

/** Where a card was grabbed, from its top left corner, and its size. */
export interface CardGrab {
  dx: number;
  dy: number;
  width: number;
  height: number;
}

export class DragState {
  phase = $state<DragPhase>("idle");
  ids = $state.raw<readonly string[]>([]);
  /** The pointer. */
  x = $state(0);
  y = $state(0);
  refused = $state(false);
  /** The target's label, or the refusal while refused. */
  label = $state("");
  /** The first item's title. */
  title = $state("");
  /** The title for one, else "<n> todos" or "<n> items". */
  what = $state("");
  /** The target under the pointer draws its own preview. */
  own = $state(false);
  line = $state.raw<InsertionLine | null>(null);
  card = $state.raw<CardGrab | null>(null);
  /** Where a snap-back returns to: the source's place when the drag began; while settling, the dropped item's new place. */
  origin = $state.raw<Box | null>(null);
  lifted = $state(false);
  /** Phone width: a lifted ghost floats higher above the finger. */
  phone = $state(false);
  meta = $state.raw<unknown>(undefined);
  target = $state<string | null>(null);
  location = $state.raw<DropLocation | null>(null);
  /** Ids just dropped, flashing. */
  dropped = $state.raw<readonly string[]>([]);
  mode = $state<"move" | "resize">("move");

  readonly live = $derived(this.phase === "live");
  /** The ghost shows for a move drag not over a target that draws its own, until it lands or snaps back. */
  readonly ghost = $derived(
    ((this.phase === "live" || this.phase === "dropping") && this.mode === "move" && !this.own) || this.phase === "snapping" || this.phase === "settling",
  );
  readonly several = $derived(this.ids.length > 1);
}

export const drag = new DragState();
