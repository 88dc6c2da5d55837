// What the page's screen keeps: the selection, the sheet, and what the tests ask about.
import { treeOrder } from "../../../../web/core/index";
import { app } from "../../../../web/frame/app-store.svelte";
import type { ListName } from "./door";
import { LATER, TODAY } from "./vault";

export const FOLDERS: Record<ListName, string> = { today: TODAY, later: LATER };

class PageState {
  selected = $state(new Set<string>());
  sheet = $state(false);
  trash = $state(true);
  /** The plan block's height, and each height a resize ended with. */
  blockHeight = $state(56);
  resizes: number[] = [];
  clicks: string[] = [];
  longs: string[] = [];

  order(list: ListName): string[] {
    return treeOrder(app.state, FOLDERS[list])
      .filter((rec) => rec.type === "item")
      .map((rec) => rec.id);
  }

  /** The selection in display order: the first list, then the second. */
  selection(): string[] {
    return [...this.order("today"), ...this.order("later")].filter((id) => this.selected.has(id));
  }

  toggle(id: string): void {
    const next = new Set(this.selected);
    if (next.has(id)) next.delete(id);
    else next.add(id);
    this.selected = next;
  }
}

export const page = new PageState();
