// The menu of a broken link, shown by the page's menu host: focus moves in, the arrow keys
// move between its choices, Escape, Tab, a press outside or a choice closes it, and focus goes
// back to the link.
import { openMenu, type MenuHandle } from "../../overlays/index";

export interface MenuChoice {
  label: string;
  run: () => void;
}

export class LinkMenu {
  readonly anchor: HTMLElement;
  readonly #menu: MenuHandle;

  constructor(anchor: HTMLElement, choices: readonly MenuChoice[]) {
    this.anchor = anchor;
    this.#menu = openMenu({ anchor, items: choices.map(({ label, run }) => ({ label, run })), label: "Broken link" });
  }

  get isOpen(): boolean {
    return this.#menu.isOpen;
  }

  /** Closes the menu and, unless told not to, puts focus back on the link. */
  close(returnFocus = true): void {
    this.#menu.close({ returnFocus });
  }
}
