// The chosen widths of the resizable panes, kept in the `panes` preference. One store for the
// window; it runs without a DOM and takes the window width from the app store.
import { untrack } from "svelte";
import { structurallyEqual } from "../../core/index";
import { app } from "../app-store.svelte";
import { getPref, setPref } from "../prefs/pref-store.svelte";
import { PANE_LIMITS, clampWidth, maxWidth, usableWidth, type PaneKind } from "./pane-limits";

/** One pane's stored entry; the terminal's size is a fraction of the window width. */
export interface PaneEntry {
  size: number;
  collapsed?: true;
}

export const ANIMATION_MS = 220;
export const WRITE_DELAY_MS = 300;
/** The sidebar's rail: a drag from this narrow counts as a drag from collapsed. */
export const SIDEBAR_RAIL = 52;

type Panes = Record<string, unknown>;

function isObject(value: unknown): value is Record<string, unknown> {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

function toFraction(px: number, width: number): number {
  return Math.round((px / width) * 10000) / 10000;
}

// Every call that writes runs untracked, so an effect that calls it does not depend on what it wrote.
export class PaneSizes {
  // Changes not yet handed to the preference, newer than it.
  #local = $state.raw<Panes | null>(null);
  #dragKind = $state<PaneKind | null>(null);
  #dragPx = $state(0);
  #dragFromCollapsed = $state(false);
  #dragStart = 0;
  #moved = false;
  #animating = $state<Partial<Record<PaneKind, boolean>>>({});
  #animationTimers = new Map<PaneKind, ReturnType<typeof setTimeout>>();
  #writeTimer: ReturnType<typeof setTimeout> | undefined;

  #panes(): Panes {
    if (this.#local) return this.#local;
    const stored = getPref("panes");
    return isObject(stored) ? stored : {};
  }

  /** The stored size as stored (a fraction for the terminal), or undefined when unusable. */
  #storedSize(kind: PaneKind): number | undefined {
    const entry = this.#panes()[kind];
    const size = isObject(entry) ? entry["size"] : undefined;
    return typeof size === "number" && Number.isFinite(size) ? size : undefined;
  }

  #storedOrDefault(kind: PaneKind): number {
    const stored = this.#storedSize(kind);
    if (stored !== undefined) return stored;
    const fallback = PANE_LIMITS[kind].default;
    return kind === "terminal" ? toFraction(fallback, usableWidth(app.width)) : fallback;
  }

  #put(kind: PaneKind, entry: PaneEntry | undefined): void {
    const next = { ...this.#panes() };
    if (entry) next[kind] = entry;
    else delete next[kind];
    this.#local = next;
  }

  #animate(kind: PaneKind): void {
    clearTimeout(this.#animationTimers.get(kind));
    this.#animating[kind] = true;
    this.#animationTimers.set(
      kind,
      setTimeout(() => {
        this.#animationTimers.delete(kind);
        this.#animating[kind] = false;
      }, ANIMATION_MS),
    );
  }

  #writeLater(): void {
    clearTimeout(this.#writeTimer);
    this.#writeTimer = setTimeout(() => this.flush(), WRITE_DELAY_MS);
  }

  /** The chosen width in pixels for a window this wide, within the pane's limits. */
  sizeAt(kind: PaneKind, width: number): number {
    const w = usableWidth(width);
    const stored = this.#storedSize(kind);
    const px = stored === undefined ? PANE_LIMITS[kind].default : kind === "terminal" ? Math.round(stored * w) : Math.round(stored);
    return clampWidth(kind, px, w);
  }

  /** The chosen width in pixels: stored, else the default, within the pane's limits. */
  size(kind: PaneKind): number {
    return this.sizeAt(kind, app.width);
  }

  collapsed(kind: PaneKind): boolean {
    const entry = this.#panes()[kind];
    return isObject(entry) && entry["collapsed"] === true;
  }

  /** The width to show the pane at, or null when it is hidden; a live drag shows its own width. */
  want(kind: PaneKind, width: number = app.width): number | null {
    if (this.#dragKind === kind) {
      const snap = PANE_LIMITS[kind].snap;
      if (this.#dragFromCollapsed && snap !== null && this.#dragPx <= snap) return null;
      return clampWidth(kind, this.#dragPx, usableWidth(width));
    }
    if (this.collapsed(kind)) return null;
    return this.sizeAt(kind, width);
  }

  /** True for a short while after a collapse or reset, so the pane can animate to its new width. */
  animating(kind: PaneKind): boolean {
    return this.#animating[kind] === true;
  }

  /** The pane being dragged, if any. */
  get dragging(): PaneKind | null {
    return this.#dragKind;
  }

  /** Chooses a width (expanding a collapsed pane); written a moment after the last change. */
  set(kind: PaneKind, px: number): void {
    untrack(() => {
      const w = usableWidth(app.width);
      const size = clampWidth(kind, Math.round(px), w);
      this.#put(kind, { size: kind === "terminal" ? toFraction(size, w) : size });
      this.#writeLater();
    });
  }

  setCollapsed(kind: PaneKind, flag: boolean): void {
    untrack(() => {
      this.#animate(kind);
      const size = this.#storedOrDefault(kind);
      this.#put(kind, flag ? { size, collapsed: true } : { size });
      this.flush();
    });
  }

  reset(kind: PaneKind): void {
    untrack(() => {
      this.#animate(kind);
      this.#put(kind, undefined);
      this.flush();
    });
  }

  /** Starts a drag from the pane's current width (0 or the sidebar's rail when collapsed). */
  begin(kind: PaneKind, px: number): void {
    untrack(() => {
      this.#dragStart = Math.round(px);
      this.#moved = false;
      this.#dragFromCollapsed = this.collapsed(kind) || (kind === "sidebar" && px <= SIDEBAR_RAIL);
      this.#dragPx = this.#dragStart;
      this.#dragKind = kind;
    });
  }

  /** The dragged width; it stops at the pane's maximum. */
  drag(px: number): void {
    untrack(() => {
      const kind = this.#dragKind;
      if (!kind) return;
      const cap = Math.max(PANE_LIMITS[kind].min, maxWidth(kind, app.width));
      const next = Math.min(Math.round(px), cap);
      if (next === this.#dragPx) return;
      this.#dragPx = next;
      this.#moved ||= next !== this.#dragStart;
    });
  }

  /** Ends a drag: a pane let go below its snap width collapses, any other keeps the width, stored at once. */
  end(): void {
    untrack(() => {
      const kind = this.#dragKind;
      if (!kind) return;
      const px = this.#dragPx;
      const fromCollapsed = this.#dragFromCollapsed;
      this.#dragKind = null;
      if (!this.#moved) return;
      const snap = PANE_LIMITS[kind].snap;
      if (snap !== null && px < (fromCollapsed ? snap + 1 : snap)) {
        if (!fromCollapsed) this.setCollapsed(kind, true);
        return;
      }
      this.set(kind, px);
      this.flush();
    });
  }

  /** True when there are changes the preference does not have yet. */
  pending(): boolean {
    return this.#local !== null && !structurallyEqual(this.#local, getPref("panes"));
  }

  /** Hands unwritten changes to the preference now; true when that wrote anything. */
  flush(): boolean {
    return untrack(() => {
      clearTimeout(this.#writeTimer);
      this.#writeTimer = undefined;
      const local = this.#local;
      if (local === null) return false;
      const changed = !structurallyEqual(local, getPref("panes"));
      if (changed) setPref("panes", local);
      this.#local = null;
      return changed;
    });
  }
}

export const paneSizes = new PaneSizes();

/** For the workspace's flush: writes pending pane sizes that differ from the stored ones. */
export function flushPanes(): boolean {
  return paneSizes.flush();
}

export function pendingPanes(): boolean {
  return paneSizes.pending();
}
