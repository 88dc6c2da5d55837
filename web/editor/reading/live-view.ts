// Keeps a container showing a note's blocks. A short note is drawn whole. A long note is drawn
// in parts: those near the window at once, the rest in short slices after, so it shows quickly
// and the page stays responsive. Parts are reused from one drawing to the next, so the sizes the
// browser remembers for them hold the scroll position still.
import type { Block } from "../markdown/tree";
import { attr, el } from "./dom";
import { renderBlocks, splitParts, type RenderOptions } from "./render";

const SLICE_MS = 8;
const FOCUSABLE = "a[href], button, [tabindex]";

export class LiveView {
  readonly #container: HTMLElement;
  #timer: ReturnType<typeof setTimeout> | undefined;

  constructor(container: HTMLElement) {
    this.#container = container;
  }

  show(blocks: readonly Block[], options: RenderOptions): void {
    this.#stop();
    const container = this.#container;
    const active = document.activeElement;
    const focused = active && container.contains(active) ? [...container.querySelectorAll(FOCUSABLE)].indexOf(active) : -1;
    const parts = splitParts(blocks);
    if (!parts) container.replaceChildren(renderBlocks(blocks, options));
    else this.#showParts(parts, options, focused >= 0);
    // The element in the same place takes the focus back.
    if (focused >= 0) container.querySelectorAll<HTMLElement>(FOCUSABLE)[focused]?.focus({ preventScroll: true });
  }

  dispose(): void {
    this.#stop();
  }

  #stop(): void {
    clearTimeout(this.#timer);
    this.#timer = undefined;
  }

  #showParts(parts: Block[][], options: RenderOptions, all: boolean): void {
    const elements = this.#partElements(parts.length);
    const pending = new Set(parts.keys());
    const fill = (i: number) => {
      const part = elements[i] as HTMLElement;
      part.replaceChildren(renderBlocks(parts[i] as Block[], options));
      part.removeAttribute("inert");
      pending.delete(i);
    };
    if (all) {
      for (const i of parts.keys()) fill(i);
      this.#container.removeAttribute("aria-busy");
      return;
    }
    // What is left from the last drawing can't be used until it is drawn again.
    for (const part of elements) if (part.firstChild) attr(part, "inert", "");
    for (let near = this.#nearWindow(elements, pending); near.length > 0; near = this.#nearWindow(elements, pending)) near.forEach(fill);
    if (pending.size === 0) {
      this.#container.removeAttribute("aria-busy");
      return;
    }
    attr(this.#container, "aria-busy", "true");
    const slice = () => {
      const start = performance.now();
      for (const i of pending) {
        fill(i);
        if (performance.now() - start >= SLICE_MS) break;
      }
      if (pending.size > 0) this.#timer = setTimeout(slice, 0);
      else {
        this.#timer = undefined;
        this.#container.removeAttribute("aria-busy");
      }
    };
    this.#timer = setTimeout(slice, 0);
  }

  /** One part element per part, reusing those the container holds. */
  #partElements(count: number): HTMLElement[] {
    const container = this.#container;
    let existing = [...container.children] as HTMLElement[];
    if (!existing.every((child) => child.classList.contains("part"))) {
      container.replaceChildren();
      existing = [];
    }
    for (const extra of existing.splice(count)) extra.remove();
    while (existing.length < count) existing.push(container.appendChild(el("div", "part")));
    return existing;
  }

  /** The pending parts within a window's height of the window; they wait in page order. */
  #nearWindow(elements: readonly HTMLElement[], pending: ReadonlySet<number>): number[] {
    const height = window.innerHeight;
    const near: number[] = [];
    for (const i of pending) {
      const box = (elements[i] as HTMLElement).getBoundingClientRect();
      if (box.top > 2 * height) break;
      if (box.bottom >= -height) near.push(i);
    }
    return near;
  }
}
