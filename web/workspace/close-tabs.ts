import { copyLayout, GONE, groupOf, paneAt, takeOut, withoutEmptyGroups, type PaneGroup, type LayoutResult } from "./layout";
import { newEmptyTab } from "./tab-ids";

export const UNPIN_FIRST = "Unpin this tab before closing it.";

/** Takes a tab out of every pane, as when it moves to a note window; never leaves zero panes. */
export function removeTab(layout: readonly PaneGroup[], id: string): LayoutResult {
  const next = copyLayout(layout);
  for (const group of next) takeOut(group, id);
  const kept = withoutEmptyGroups(next);
  return { layout: kept.length > 0 ? kept : [{ ids: [], active: null }], selected: 1 };
}

/**
 * Closes one tab. An emptied pane 1 stays (it then shows the library); an
 * emptied pane 2 or 3 closes, and the first pane becomes active.
 */
export function closeTab(layout: readonly PaneGroup[], id: string, pinned: Iterable<string>): LayoutResult {
  if (new Set(pinned).has(id)) throw new Error(UNPIN_FIRST);
  const next = copyLayout(layout);
  const index = groupOf(next, id);
  if (index < 0) throw new Error(GONE);
  for (const group of next) takeOut(group, id);
  const kept = next.filter((group, i) => i === 0 || group.ids.length > 0);
  return { layout: kept, selected: kept.length === next.length ? index + 1 : 1 };
}

export type CloseScope = "others" | "right" | "unpinned";

/** Closes the unpinned tabs of one pane but the shown one ("others"), those right of it ("right"), or all. */
export function closeTabs(layout: readonly PaneGroup[], pane: number, scope: CloseScope, pinned: Iterable<string>): LayoutResult {
  const pins = new Set(pinned);
  const next = copyLayout(layout);
  const group = paneAt(next, pane);
  const shownAt = group.active === null ? -1 : group.ids.indexOf(group.active);
  const keep = (id: string, index: number): boolean => {
    if (pins.has(id)) return true;
    if (scope === "others") return id === group.active;
    // With nothing shown, nothing stands to the right of it.
    if (scope === "right") return shownAt < 0 || index <= shownAt;
    return false;
  };
  group.ids = group.ids.filter(keep);
  if (group.active !== null && !group.ids.includes(group.active)) group.active = group.ids.at(-1) ?? null;

  const kept = withoutEmptyGroups(next);
  if (kept.length === 0) {
    const blank = newEmptyTab();
    return { layout: [{ ids: [blank], active: blank }], selected: 1 };
  }
  return { layout: kept, selected: Math.min(pane, kept.length) };
}
