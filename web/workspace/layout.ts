// The panes as plain data: one group per pane, in pane order. Pane 1 follows
// the route; panes 2 and 3 live in memory. Operations never mutate a layout.

export interface PaneGroup {
  ids: string[];
  /** The tab the pane shows, or null (pane 1 showing the library). */
  active: string | null;
}

export type Layout = PaneGroup[];

export interface LayoutResult {
  layout: Layout;
  /** The pane to activate, numbered from 1. */
  selected: number;
}

export const MAX_PANES = 3;

export const GONE = "This tab or pane is no longer available.";

export function copyLayout(layout: readonly PaneGroup[]): Layout {
  return layout.map((group) => ({ ids: [...group.ids], active: group.active }));
}

/** The index of the group holding `id`, or -1. */
export function groupOf(layout: readonly PaneGroup[], id: string): number {
  return layout.findIndex((group) => group.ids.includes(id));
}

/** The group at pane number `pane`, or a refusal when there is none. */
export function paneAt(layout: readonly PaneGroup[], pane: number): PaneGroup {
  const group = Number.isInteger(pane) ? layout[pane - 1] : undefined;
  if (!group) throw new Error(GONE);
  return group;
}

/**
 * Takes `id` out of `group` in place. A pane that showed it moves on to the
 * tab that now stands where it was, else to the new last tab, else to none.
 */
export function takeOut(group: PaneGroup, id: string): void {
  const index = group.ids.indexOf(id);
  if (index < 0) return;
  group.ids.splice(index, 1);
  if (group.active === id) group.active = group.ids[index] ?? group.ids.at(-1) ?? null;
}

export function withoutEmptyGroups(layout: Layout): Layout {
  return layout.filter((group) => group.ids.length > 0);
}
