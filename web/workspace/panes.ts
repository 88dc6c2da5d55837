import { copyLayout, GONE, paneAt, takeOut, type PaneGroup, type LayoutResult } from "./layout";

export const ALREADY_VISIBLE = "This note is already visible in another pane.";

/** Closes a pane, its tabs joining pane 1 (or pane 2, when pane 1 is the one closed). */
export function closePane(layout: readonly PaneGroup[], pane: number): LayoutResult {
  const next = copyLayout(layout);
  const closing = paneAt(next, pane);
  const receiver = next[pane === 1 ? 1 : 0];
  if (!receiver) throw new Error(GONE);
  receiver.ids.push(...closing.ids);
  // Pane 1 on the library would otherwise hide the tab the closed pane showed.
  receiver.active ??= closing.active;
  next.splice(pane - 1, 1);
  return { layout: next, selected: 1 };
}

/** Joins every pane into one, in pane order, showing what pane `pane` showed. */
export function joinPanes(layout: readonly PaneGroup[], pane: number): LayoutResult {
  const shown = paneAt(layout, pane).active;
  return { layout: [{ ids: layout.flatMap((group) => group.ids), active: shown }], selected: 1 };
}

/** Shows a note in pane 2 or 3, moving its tab there; refused while another pane shows it. */
export function showInPane(layout: readonly PaneGroup[], pane: number, id: string): LayoutResult {
  if (pane < 2) throw new Error(GONE);
  const next = copyLayout(layout);
  const target = paneAt(next, pane);
  if (next.some((group) => group !== target && group.active === id)) throw new Error(ALREADY_VISIBLE);
  for (const group of next) if (group !== target) takeOut(group, id);
  if (!target.ids.includes(id)) target.ids.push(id);
  target.active = id;
  const kept = next.filter((group, i) => i === 0 || group.ids.length > 0);
  return { layout: kept, selected: kept.indexOf(target) + 1 };
}
