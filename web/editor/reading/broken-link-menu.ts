// A small menu anchored to a broken link: focus moves in, arrow keys move between items,
// Escape, a press outside or a choice closes it, and focus goes back to the link.

export interface MenuChoice {
  label: string;
  run: () => void;
}

const GAP = 4;
const MARGIN = 8;

export class LinkMenu {
  readonly anchor: HTMLElement;
  readonly #menu: HTMLDivElement;
  readonly #items: HTMLButtonElement[];
  #open = true;

  constructor(anchor: HTMLElement, choices: readonly MenuChoice[]) {
    this.anchor = anchor;
    this.#menu = document.createElement("div");
    this.#menu.className = "link-menu";
    this.#menu.setAttribute("role", "menu");
    this.#items = choices.map((choice) => {
      const item = document.createElement("button");
      item.type = "button";
      item.className = "link-menu-item";
      item.setAttribute("role", "menuitem");
      item.tabIndex = -1;
      item.textContent = choice.label;
      item.addEventListener("click", () => {
        this.close();
        choice.run();
      });
      return item;
    });
    this.#menu.append(...this.#items);
    this.#menu.addEventListener("keydown", this.#onKey);
    document.body.append(this.#menu);
    anchor.setAttribute("aria-expanded", "true");
    this.#place();
    document.addEventListener("pointerdown", this.#onPress, true);
    window.addEventListener("resize", this.#place);
    document.addEventListener("scroll", this.#place, true);
    this.#items[0]?.focus();
  }

  get isOpen(): boolean {
    return this.#open;
  }

  /** Closes the menu and, unless told not to, puts focus back on the link. */
  close(returnFocus = true): void {
    if (!this.#open) return;
    this.#open = false;
    document.removeEventListener("pointerdown", this.#onPress, true);
    window.removeEventListener("resize", this.#place);
    document.removeEventListener("scroll", this.#place, true);
    this.#menu.remove();
    this.anchor.setAttribute("aria-expanded", "false");
    if (returnFocus && this.anchor.isConnected) this.anchor.focus();
  }

  // Below the link, or above it when the window has no room below; kept inside the window.
  #place = () => {
    const box = this.anchor.getBoundingClientRect();
    const size = this.#menu.getBoundingClientRect();
    const below = box.bottom + GAP + size.height <= window.innerHeight - MARGIN || box.top - GAP - size.height < MARGIN;
    const top = below ? box.bottom + GAP : box.top - GAP - size.height;
    const left = Math.max(MARGIN, Math.min(box.left, window.innerWidth - size.width - MARGIN));
    // Through the CSS object model: the page policy forbids style attributes in markup.
    this.#menu.style.setProperty("left", `${Math.round(left)}px`);
    this.#menu.style.setProperty("top", `${Math.round(top)}px`);
  };

  #onPress = (event: PointerEvent) => {
    const target = event.target instanceof Node ? event.target : null;
    // A press on the link itself is left to the link, which closes the menu on its click.
    if (target && (this.#menu.contains(target) || this.anchor.contains(target))) return;
    this.close(false);
    // The press moves focus where it lands; when that is nowhere, it goes back to the link.
    requestAnimationFrame(() => {
      const active = document.activeElement;
      if ((!active || active === document.body) && this.anchor.isConnected) this.anchor.focus();
    });
  };

  #onKey = (event: KeyboardEvent) => {
    const index = this.#items.indexOf(document.activeElement as HTMLButtonElement);
    const count = this.#items.length;
    let next: number | undefined;
    switch (event.key) {
      case "ArrowDown":
        next = (index + 1) % count;
        break;
      case "ArrowUp":
        next = (index - 1 + count) % count;
        break;
      case "Home":
        next = 0;
        break;
      case "End":
        next = count - 1;
        break;
      case "Escape":
      case "Tab":
        event.preventDefault();
        event.stopPropagation();
        this.close();
        return;
      default:
        return;
    }
    event.preventDefault();
    this.#items[next]?.focus();
  };
}
