import { copyLayout, GONE, groupOf, MAX_PANES, takeOut, withoutEmptyGroups } from "./layout";
import type { Layout, LayoutResult, PaneGroup } from "./layout";

export type TabTarget =
  | { pane: number; kind: "move"; before?: string }
  | { pane: number; kind: "split"; edge: "before" | "after" };

/** Moves a tab into a pane (before a given tab, else at its end) or into a new pane beside one. */
export function moveTab(layout: readonly PaneGroup[], id: string, target: TabTarget): LayoutResult {
  const next = copyLayout(layout);
  const sourceIndex = groupOf(next, id);
  const source = next[sourceIndex];
  const destination = Number.isInteger(target.pane) ? next[target.pane - 1] : undefined;
  if (!source || !destination) throw new Error(GONE);
  if (target.kind === "split" && destination === source && source.ids.length === 1) {
    throw new Error("Open another tab before splitting this pane.");
  }

  const from = source.ids.indexOf(id);
  takeOut(source, id);
  let receiver: PaneGroup;
  if (target.kind === "move") {
    receiver = destination;
    // Dropping a tab just before itself leaves it where it was.
    const stays = target.before === id && destination === source;
    const at = stays ? from : target.before === undefined ? -1 : destination.ids.indexOf(target.before);
    destination.ids.splice(at < 0 ? destination.ids.length : at, 0, id);
    destination.active = id;
  } else {
    receiver = { ids: [id], active: id };
    const at = next.indexOf(destination) + (target.edge === "after" ? 1 : 0);
    next.splice(at, 0, receiver);
  }

  const kept: Layout = withoutEmptyGroups(next);
  if (kept.length > MAX_PANES) throw new Error("Up to three note panes can be open.");
  return { layout: kept, selected: kept.indexOf(receiver) + 1 };
}
