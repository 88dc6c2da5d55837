// Holds a passing notice while the pointer or focus is on it, and lets it go once both left.
import type { Action } from "svelte/action";

export interface Hold {
  hold(): void;
  release(): void;
}

export const holdWhileUsed: Action<HTMLElement, Hold> = (node, initial) => {
  let current = initial;
  let hovered = false;
  const hold = () => current.hold();
  const release = () => {
    if (!hovered && !node.contains(document.activeElement)) current.release();
  };
  const enter = () => {
    hovered = true;
    hold();
  };
  const leave = () => {
    hovered = false;
    release();
  };
  const blur = (event: FocusEvent) => {
    if (!node.contains(event.relatedTarget as Node | null)) queueMicrotask(release);
  };
  node.addEventListener("pointerenter", enter);
  node.addEventListener("pointerleave", leave);
  node.addEventListener("focusin", hold);
  node.addEventListener("focusout", blur);
  return {
    update: (next) => (current = next),
    destroy: () => {
      node.removeEventListener("pointerenter", enter);
      node.removeEventListener("pointerleave", leave);
      node.removeEventListener("focusin", hold);
      node.removeEventListener("focusout", blur);
    },
  };
};
