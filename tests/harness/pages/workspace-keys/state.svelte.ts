// The page's switches and its record of what happened.
import type { PagePart } from "./door";

class PageState {
  shown = $state<Record<PagePart, boolean>>({ folders: true, details: true, "pane-3": false, settings: false });
  inert = $state<Partial<Record<PagePart | "app", boolean>>>({});
}

export const page = new PageState();
export const log: string[] = [];
