// The one open menu of the page. Screens call `openMenu`; the menu host draws whatever is here.
import { LAYER_RANKS, layers } from "../../frame/layers/layer-stack";
import type { MenuRequest } from "./menu-items";

export interface OpenMenu {
  id: number;
  request: MenuRequest;
}

export interface CloseOptions {
  /** Puts focus back on the anchor (or where it was before a menu at a point); true unless told. */
  returnFocus?: boolean;
}

export interface MenuHandle {
  close(options?: CloseOptions): void;
  /** Not reactive: for code that acts on the menu, not for markup that shows it. */
  readonly isOpen: boolean;
}

class MenuState {
  current = $state.raw<OpenMenu | null>(null);
}

export const menuState = new MenuState();

let count = 0;
// The open menu, kept apart from the reactive state too: a handle asked inside an effect must
// not tie that effect to menus opening and closing.
let openId = 0;
let openAnchor: HTMLElement | null = null;
let leaveStack: (() => void) | null = null;
let returnTo: HTMLElement | null = null;
let hosts = 0;

function focused(): HTMLElement | null {
  if (typeof document === "undefined") return null;
  const active = document.activeElement;
  return active instanceof HTMLElement && active !== document.body ? active : null;
}

/** A menu button says whether its menu is open; other anchors are left as they are. */
function markExpanded(anchor: HTMLElement | null | undefined, open: boolean): void {
  if (anchor?.hasAttribute("aria-haspopup")) anchor.setAttribute("aria-expanded", String(open));
}

/** Opens a menu in place of any open one. */
export function openMenu(request: MenuRequest): MenuHandle {
  const previous = openId ? returnTo : null;
  if (openId) closeMenu({ returnFocus: false });
  const id = ++count;
  // A menu at a point that replaces another goes back to where that one would have.
  returnTo = request.anchor ?? previous ?? focused();
  menuState.current = { id, request };
  openId = id;
  openAnchor = request.anchor ?? null;
  markExpanded(openAnchor, true);
  leaveStack = layers.register(LAYER_RANKS.menu, () => {
    leaveStack = null;
    closeMenu();
  });
  return {
    close(options) {
      if (openId === id) closeMenu(options);
    },
    get isOpen() {
      return openId === id;
    },
  };
}

/** Closes the open menu; focus moves out of it before it goes. */
export function closeMenu({ returnFocus = true }: CloseOptions = {}): void {
  if (!openId) return;
  const target = returnTo;
  markExpanded(openAnchor, false);
  returnTo = null;
  openAnchor = null;
  openId = 0;
  leaveStack?.();
  leaveStack = null;
  if (returnFocus && target?.isConnected) target.focus();
  menuState.current = null;
}

/** Where focus goes when the menu closes; the host uses it after a press outside. */
export function menuReturnTarget(): HTMLElement | null {
  return returnTo;
}

/** True while a menu host is mounted; a page without one must mount it before opening menus. */
export function menuHostMounted(): boolean {
  return hosts > 0;
}

/** A mounted host says so, and takes itself back when it goes. */
export function hostMenus(): () => void {
  hosts += 1;
  return () => {
    hosts -= 1;
  };
}
