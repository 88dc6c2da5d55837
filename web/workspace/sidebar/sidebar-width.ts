// The sidebar's width: the tree pane's wanted size, leaving the notes at least 480 px.
import { paneSizes } from "../../frame/panes/pane-sizes.svelte";

export const SIDEBAR_MIN = 200;
export const NOTES_ROOM = 480;

export function treeWidth(windowWidth: number): number {
  return Math.min(paneSizes.want("tree", windowWidth) ?? SIDEBAR_MIN, Math.max(SIDEBAR_MIN, windowWidth - NOTES_ROOM));
}
