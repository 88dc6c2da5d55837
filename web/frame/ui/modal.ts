// The modal focus rule: focus moves in on the next frame, Tab stays inside, Escape (through the
// layer stack) or a press outside closes, and focus goes back where it was.
import type { Action } from "svelte/action";
import { LAYER_RANKS, layers } from "../layers/layer-stack";

const FOCUSABLE = 'button:not([disabled]), input:not([disabled]), select:not([disabled]), textarea:not([disabled]), a[href], [tabindex="0"]';

export interface ModalOptions {
  close: () => void;
  /** While true, Tab and presses are left to another dialog above this one. */
  suspended?: () => boolean;
}

function focusables(node: HTMLElement): HTMLElement[] {
  return [...node.querySelectorAll<HTMLElement>(FOCUSABLE)].filter((el) => el.getClientRects().length > 0);
}

export const modal: Action<HTMLElement, ModalOptions> = (node, initial) => {
  let options = initial;
  const previous = document.activeElement instanceof HTMLElement ? document.activeElement : null;
  const frame = requestAnimationFrame(() => {
    const first = focusables(node)[0];
    if (first) first.focus();
    else {
      node.tabIndex = -1;
      node.focus();
    }
  });

  const leave = layers.register(LAYER_RANKS.dialog, () => options.close());

  function onKey(event: KeyboardEvent) {
    if (options.suspended?.()) return;
    if (event.key !== "Tab") return;
    const items = focusables(node);
    if (items.length === 0) {
      event.preventDefault();
      node.focus();
      return;
    }
    const first = items[0]!;
    const last = items[items.length - 1]!;
    const active = document.activeElement;
    if (event.shiftKey && (active === first || !node.contains(active))) {
      event.preventDefault();
      last.focus();
    } else if (!event.shiftKey && (active === last || !node.contains(active))) {
      event.preventDefault();
      first.focus();
    }
  }

  function onPress(event: PointerEvent) {
    if (options.suspended?.()) return;
    if (event.target instanceof Node && !node.contains(event.target)) options.close();
  }

  document.addEventListener("keydown", onKey, true);
  document.addEventListener("pointerdown", onPress, true);
  return {
    update(next) {
      options = next;
    },
    destroy() {
      leave();
      cancelAnimationFrame(frame);
      document.removeEventListener("keydown", onKey, true);
      document.removeEventListener("pointerdown", onPress, true);
      // The opener may still be inert or disabled while the dialog goes; it is usable again
      // once the page has settled, unless focus has meanwhile gone somewhere on purpose.
      requestAnimationFrame(() => {
        const active = document.activeElement;
        const adrift = !active || active === document.body || !active.isConnected;
        if (adrift && previous?.isConnected) previous.focus();
      });
    },
  };
};
