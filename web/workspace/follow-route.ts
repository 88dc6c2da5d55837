import { copyLayout, type Layout, type PaneGroup } from "./layout";

/**
 * Pane 1 shows the route's note (or nothing, off a note route): the note leaves
 * panes 2 and 3, which then show their last tab or close, and joins pane 1's
 * tabs when it was not open. Any New tab page pane 1 showed stays a tab.
 */
export function followRoute(layout: readonly PaneGroup[], note: string | null): Layout {
  const [first = { ids: [], active: null }, ...rest] = copyLayout(layout);
  const secondary: Layout = [];
  for (const group of rest) {
    if (note !== null && group.ids.includes(note)) {
      group.ids = group.ids.filter((id) => id !== note);
      if (group.active === note) group.active = group.ids.at(-1) ?? null;
    }
    if (group.ids.length > 0) secondary.push(group);
  }
  if (note !== null && !first.ids.includes(note)) first.ids.push(note);
  first.active = note;
  return [first, ...secondary];
}
