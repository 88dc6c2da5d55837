// What the arrange page keeps: the tree's expansion, whether dragging is on, and the clicks.
import { GARDEN, INBOX, PROJECTS } from "./vault";

class PageState {
  /** Expansion as the `trees` preference stores it. */
  trees = $state<Record<string, boolean>>({ [`notes.${PROJECTS}`]: true, [`notes.${GARDEN}`]: true });
  enabled = $state(true);
  clicks: string[] = [];

  isOpen(folder: string): boolean {
    return this.trees[`notes.${folder}`] ?? folder === INBOX;
  }

  setOpen(folder: string, open: boolean): void {
    this.trees = { ...this.trees, [`notes.${folder}`]: open };
  }
}

export const page = new PageState();
