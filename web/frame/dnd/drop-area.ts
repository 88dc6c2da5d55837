// `use:dropArea={{ target, key, anchor, inset }}` marks an element as a place to drop on.
import type { Action } from "svelte/action";
import { markNewArea } from "./marks";
import type { DropAreaOptions } from "./types";

const settings = new WeakMap<HTMLElement, DropAreaOptions>();

/** The drop areas in the page now. */
export const areas = new Set<HTMLElement>();

export function areaOptions(area: HTMLElement): DropAreaOptions | undefined {
  return settings.get(area);
}

/** The area's key, or the target id when it has none. */
export function areaKey(area: HTMLElement): string {
  const options = settings.get(area);
  return options?.key ?? options?.target ?? "";
}

function apply(node: HTMLElement, options: DropAreaOptions): void {
  settings.set(node, options);
  node.dataset["dropTarget"] = options.target;
  if (options.key === undefined) delete node.dataset["dropKey"];
  else node.dataset["dropKey"] = options.key;
  node.toggleAttribute("data-drop-unmarked", options.marks === false);
  if (options.inset) {
    node.dataset["dropInset"] = String(options.inset);
  } else {
    delete node.dataset["dropInset"];
  }
}

export const dropArea: Action<HTMLElement, DropAreaOptions> = (node, options) => {
  apply(node, options);
  areas.add(node);
  markNewArea(node);
  return {
    update(next: DropAreaOptions) {
      apply(node, next);
    },
    destroy() {
      areas.delete(node);
      settings.delete(node);
      for (const name of ["dropTarget", "dropKey", "dropInset", "dropState", "dropUnmarked"]) delete node.dataset[name];
    },
  };
};

/** The drop area holding the element, itself included. */
export function closestArea(element: Element | null): HTMLElement | null {
  let at: Element | null = element;
  while (at) {
    if (at instanceof HTMLElement && areas.has(at)) return at;
    at = at.parentElement;
  }
  return null;
}
