// What a menu lists, and which of it a search keeps.
import { normaliseText } from "../../core/index";

export interface MenuItem {
  label?: string;
  /** An icon of the app's set, shown before the label. */
  icon?: string;
  /** A colour square shown before the label, as a CSS colour. */
  color?: string;
  /** Shown with a check mark when true; the entry reads as a check box once set either way. */
  checked?: boolean;
  /** A key combination such as "mod+shift+k", shown at the right. */
  kbd?: string;
  /** A short text shown at the right. */
  hint?: string;
  /** False, or the reason the entry cannot run now, shown as its hover hint. */
  disabled?: false | true | string;
  danger?: boolean;
  separator?: boolean;
  /** A heading when the entry has no `run`. */
  group?: string;
  /** Toggles without closing the menu. */
  keep?: boolean;
  /** Listed only while the search has at least two characters. */
  searchOnly?: boolean;
  id?: string;
  run?: () => void;
}

export interface MenuRequest {
  anchor?: HTMLElement | null;
  point?: { x: number; y: number };
  items: readonly MenuItem[];
  /** The accessible name, "Actions" unless given. */
  label?: string;
  minWidth?: number;
  /** Shows a search field with this placeholder. */
  search?: string;
  /** Runs on Backspace in an empty search field. */
  back?: () => void;
}

export const isHeading = (item: MenuItem) => item.group !== undefined && !item.run;
export const isEntry = (item: MenuItem) => !item.separator && !isHeading(item);
export const isEnabled = (item: MenuItem) => isEntry(item) && !item.disabled;

const folded = new WeakMap<MenuItem, string>();

function foldedLabel(item: MenuItem): string {
  let text = folded.get(item);
  if (text === undefined) {
    text = normaliseText(item.label ?? "");
    folded.set(item, text);
  }
  return text;
}

/**
 * Without a query: everything but the search-only entries. With one: the entries whose folded
 * label holds the folded query, each group heading that some kept entry follows, no separators.
 */
export function filterMenuItems(items: readonly MenuItem[], query: string): MenuItem[] {
  const needle = normaliseText(query);
  if (needle === "") return tidy(items.filter((item) => !item.searchOnly));
  const searching = [...needle].length >= 2;
  const kept: MenuItem[] = [];
  let heading: MenuItem | null = null;
  for (const item of items) {
    // A separator ends a group: what follows it is under no heading.
    if (item.separator) {
      heading = null;
      continue;
    }
    if (isHeading(item)) {
      heading = item;
      continue;
    }
    if (item.searchOnly && !searching) continue;
    if (!foldedLabel(item).includes(needle)) continue;
    if (heading) {
      kept.push(heading);
      heading = null;
    }
    kept.push(item);
  }
  return kept;
}

/** Drops what the left-out search-only entries may strand: empty headings, separators at an end or twice. */
function tidy(items: MenuItem[]): MenuItem[] {
  const out: MenuItem[] = [];
  for (const item of items) {
    const last = out.at(-1);
    if (last && isHeading(last) && (item.separator || isHeading(item))) out.pop();
    if (item.separator && (out.length === 0 || out.at(-1)!.separator)) continue;
    out.push(item);
  }
  while (out.length > 0 && (out.at(-1)!.separator || isHeading(out.at(-1)!))) out.pop();
  return out;
}
