// The hover hint, the one tooltip of the app: after 500 ms of pointing or on focus, below the
// element when there is room (else above), centred, 6 px away; gone on leave, blur or press.
import type { Action } from "svelte/action";

export interface HintOptions {
  text: string;
  /** A key label such as "Ctrl+Shift+L", shown after the text. */
  keys?: string;
}

const DELAY_MS = 500;
const REOPEN_MS = 300;
const GAP = 6;
const ROOM_BELOW = 32;

let bubble: HTMLDivElement | null = null;
let closedAt = -Infinity;
let owner: HTMLElement | null = null;

function element(): HTMLDivElement {
  if (!bubble) {
    bubble = document.createElement("div");
    bubble.className = "hover-hint";
    bubble.setAttribute("role", "tooltip");
    bubble.hidden = true;
    document.body.append(bubble);
  }
  return bubble;
}

function show(target: HTMLElement, options: HintOptions): void {
  const tip = element();
  tip.replaceChildren(options.text);
  if (options.keys) {
    const keys = document.createElement("kbd");
    keys.textContent = options.keys;
    tip.append(keys);
  }
  tip.hidden = false;
  owner = target;
  const box = target.getBoundingClientRect();
  const size = tip.getBoundingClientRect();
  const below = window.innerHeight - box.bottom >= ROOM_BELOW;
  const left = Math.min(Math.max(4, box.left + box.width / 2 - size.width / 2), window.innerWidth - size.width - 4);
  const top = below ? box.bottom + GAP : box.top - GAP - size.height;
  // Position through the CSS object model: the page policy forbids style attributes in markup.
  tip.style.setProperty("left", `${Math.round(left)}px`);
  tip.style.setProperty("top", `${Math.round(top)}px`);
}

function hide(target: HTMLElement): void {
  if (owner !== target || !bubble || bubble.hidden) return;
  bubble.hidden = true;
  owner = null;
  closedAt = performance.now();
}

export const hint: Action<HTMLElement, HintOptions> = (node, initial) => {
  let options = initial;
  let timer: ReturnType<typeof setTimeout> | undefined;
  const canHover = () => window.matchMedia("(hover: hover)").matches;

  const open = () => {
    if (!canHover() || !options.text) return;
    clearTimeout(timer);
    const wait = performance.now() - closedAt < REOPEN_MS ? 0 : DELAY_MS;
    timer = setTimeout(() => show(node, options), wait);
  };
  const close = () => {
    clearTimeout(timer);
    hide(node);
  };
  node.addEventListener("pointerenter", open);
  node.addEventListener("focus", open);
  node.addEventListener("pointerleave", close);
  node.addEventListener("blur", close);
  node.addEventListener("pointerdown", close);
  return {
    update(next) {
      options = next;
      if (owner === node) show(node, options);
    },
    destroy() {
      close();
      node.removeEventListener("pointerenter", open);
      node.removeEventListener("focus", open);
      node.removeEventListener("pointerleave", close);
      node.removeEventListener("blur", close);
      node.removeEventListener("pointerdown", close);
    },
  };
};
