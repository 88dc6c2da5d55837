// `use:draggable={spec}` makes an element something the engine can pick up.
import type { Action } from "svelte/action";
import { holdsTouch, press } from "./drag-session";
import type { DraggableSpec } from "./types";

export const draggable: Action<HTMLElement, DraggableSpec> = (node, initial) => {
  let spec = initial;
  const down = (event: PointerEvent) => press(node, spec, event);
  // The browser's own drag of the element, its links and images would fight the engine.
  const nativeDrag = (event: DragEvent) => event.preventDefault();
  // Present from the start, since a touch decides at its start whether the page may wait on it.
  const touchMove = (event: TouchEvent) => {
    if (event.cancelable && holdsTouch(node)) event.preventDefault();
  };
  let touchListening = false;

  function apply(next: DraggableSpec): void {
    spec = next;
    node.dataset["dragId"] = next.id;
    const touch = next.touch === true;
    if (touch === touchListening) return;
    touchListening = touch;
    if (touch) node.addEventListener("touchmove", touchMove, { passive: false });
    else node.removeEventListener("touchmove", touchMove);
  }

  apply(initial);
  node.addEventListener("pointerdown", down);
  node.addEventListener("dragstart", nativeDrag);
  return {
    update: apply,
    destroy() {
      node.removeEventListener("pointerdown", down);
      node.removeEventListener("dragstart", nativeDrag);
      node.removeEventListener("touchmove", touchMove);
      delete node.dataset["dragId"];
    },
  };
};
