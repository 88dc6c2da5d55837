// The window's one shortcut engine. Its binding lists live as long as the page; screens add
// bindings when they mount and remove them when they unmount.
import type { Action } from "svelte/action";
import {
  createShortcutEngine,
  type ScopedOptions,
  type ShortcutEngine,
  type ShortcutHandler,
  type ShortcutMap,
} from "./engine";

let engine: ShortcutEngine | undefined;

function pageEngine(): ShortcutEngine {
  engine ??= createShortcutEngine();
  return engine;
}

export function bind(combo: string, fn: ShortcutHandler, options?: { allowInInput?: boolean }): () => void {
  return pageEngine().bind(combo, fn, options);
}

export function bindScoped(element: Element, map: ShortcutMap, options?: ScopedOptions): () => void {
  return pageEngine().bindScoped(element, map, options);
}

/** Adds the document keydown listener. */
export function installShortcuts(): () => void {
  return pageEngine().install();
}

export interface ScopedShortcuts extends ScopedOptions {
  keys: ShortcutMap;
}

/** `use:shortcuts={{ keys, allowInInput }}`: the keys work while focus is inside the element. */
export const shortcuts: Action<Element, ScopedShortcuts> = (node, params) => {
  const handle = pageEngine().scoped(node, params.keys, params);
  return {
    update: (next) => handle.update(next.keys, next),
    destroy: () => handle.destroy(),
  };
};
