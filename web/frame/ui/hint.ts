// The hover hint, the one tooltip of the app: after 500 ms of pointing or on focus, below the
// element when there is room (else above), centred, 6 px away; gone on leave, blur or press.
import type { Action } from "svelte/action";
import { LAYER_RANKS, layers } from "../layers/layer-stack";

export interface HintOptions {
  text: string;
  /** A key label such as "Ctrl+Shift+L", shown after the text. */
  keys?: string;
  /** Beside the pointer rather than under the element: for tall or wide targets such as splitters. */
  nearPointer?: boolean;
}

interface Point {
  x: number;
  y: number;
}

const POINTER_GAP = 14;

const DELAY_MS = 500;
const REOPEN_MS = 300;
const GAP = 6;
const ROOM_BELOW = 32;

let bubble: HTMLDivElement | null = null;
let closedAt = -Infinity;
let owner: HTMLElement | null = null;
// While shown, the hint is the first thing Escape closes.
let leaveStack: (() => void) | null = null;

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

function show(target: HTMLElement, options: HintOptions, pointer: Point | null = null): void {
  const tip = element();
  tip.replaceChildren(options.text);
  if (options.keys) {
    const keys = document.createElement("kbd");
    keys.textContent = options.keys;
    tip.append(keys);
  }
  tip.hidden = false;
  owner = target;
  leaveStack ??= layers.register(LAYER_RANKS.tooltip, () => {
    leaveStack = null;
    if (owner) hide(owner);
  });
  const size = tip.getBoundingClientRect();
  const { left, top } = options.nearPointer && pointer ? besidePointer(pointer, size) : besideElement(target.getBoundingClientRect(), size);
  // Position through the CSS object model: the page policy forbids style attributes in markup.
  tip.style.setProperty("left", `${Math.round(left)}px`);
  tip.style.setProperty("top", `${Math.round(top)}px`);
}

function besideElement(box: DOMRect, size: DOMRect): { left: number; top: number } {
  const below = window.innerHeight - box.bottom >= ROOM_BELOW;
  return {
    left: Math.min(Math.max(4, box.left + box.width / 2 - size.width / 2), window.innerWidth - size.width - 4),
    top: Math.max(4, below ? box.bottom + GAP : box.top - GAP - size.height),
  };
}

/** Below and right of the pointer, flipped to the other side where the window ends. */
function besidePointer(at: Point, size: DOMRect): { left: number; top: number } {
  const right = at.x + POINTER_GAP + size.width <= window.innerWidth - 4;
  const below = at.y + POINTER_GAP + size.height <= window.innerHeight - 4;
  return {
    left: Math.max(4, right ? at.x + POINTER_GAP : at.x - POINTER_GAP - size.width),
    top: Math.max(4, below ? at.y + POINTER_GAP : at.y - POINTER_GAP - size.height),
  };
}

function hide(target: HTMLElement): void {
  if (owner !== target || !bubble || bubble.hidden) return;
  bubble.hidden = true;
  owner = null;
  leaveStack?.();
  leaveStack = null;
  closedAt = performance.now();
}

export const hint: Action<HTMLElement, HintOptions> = (node, initial) => {
  let options = initial;
  let timer: ReturnType<typeof setTimeout> | undefined;
  let pointer: Point | null = null;
  const canHover = () => window.matchMedia("(hover: hover)").matches;

  const open = (event: Event) => {
    if (!canHover() || !options.text) return;
    pointer = event instanceof PointerEvent ? { x: event.clientX, y: event.clientY } : null;
    // A pointer hint explains a mouse gesture; focus from the keyboard has no use for it.
    if (options.nearPointer && !pointer) return;
    clearTimeout(timer);
    const wait = performance.now() - closedAt < REOPEN_MS ? 0 : DELAY_MS;
    timer = setTimeout(() => show(node, options, pointer), wait);
  };
  // The hint appears where the pointer came to rest, not where it entered.
  const follow = (event: PointerEvent) => {
    if (pointer) pointer = { x: event.clientX, y: event.clientY };
  };
  const close = () => {
    clearTimeout(timer);
    hide(node);
  };
  node.addEventListener("pointerenter", open);
  node.addEventListener("pointermove", follow);
  node.addEventListener("focus", open);
  node.addEventListener("pointerleave", close);
  node.addEventListener("blur", close);
  node.addEventListener("pointerdown", close);
  return {
    update(next) {
      options = next;
      if (owner === node) show(node, options, pointer);
    },
    destroy() {
      close();
      node.removeEventListener("pointerenter", open);
      node.removeEventListener("pointermove", follow);
      node.removeEventListener("focus", open);
      node.removeEventListener("pointerleave", close);
      node.removeEventListener("blur", close);
      node.removeEventListener("pointerdown", close);
    },
  };
};
