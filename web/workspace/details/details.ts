// What the details sidebar shows of a note until its fuller panels arrive, and its tab keys.
import { folderPath, longDate, noteTitle, placementOf, type VaultRecord, type VaultState } from "../../core/index";
import { flattenInline, parseMarkdown, type Block } from "../../editor/index";

export type DetailsTab = "details" | "outline" | "links";

export const DETAILS_TABS: readonly { id: DetailsTab; label: string; heading: string }[] = [
  { id: "details", label: "Details", heading: "Note details" },
  { id: "outline", label: "Outline", heading: "Outline" },
  { id: "links", label: "Backlinks", heading: "Backlinks" },
];

/** The tab a key press on the tab list moves to, or null when the key is not one of them. */
export function tabAfterKey(current: DetailsTab, key: string): DetailsTab | null {
  const at = DETAILS_TABS.findIndex((tab) => tab.id === current);
  const count = DETAILS_TABS.length;
  const to =
    key === "ArrowRight" ? (at + 1) % count : key === "ArrowLeft" ? (at - 1 + count) % count : key === "Home" ? 0 : key === "End" ? count - 1 : -1;
  return to < 0 ? null : DETAILS_TABS[to]!.id;
}

/** "Saturday, 14 March 2026 at 09:00" for a stored local time stamp. */
export function stampLabel(stamp: string): string {
  const time = stamp.slice(11, 16);
  const day = longDate(stamp.slice(0, 10));
  return /^\d\d:\d\d$/.test(time) ? `${day} at ${time}` : day;
}

export interface NoteFacts {
  title: string;
  /** The folder path, top first, or "" when the note has no folder left. */
  folder: string;
  created: string;
  updated: string;
}

export function noteFacts(state: VaultState, note: VaultRecord): NoteFacts {
  const folderId = placementOf(note);
  return {
    title: noteTitle(note) || "Untitled",
    folder: folderId === undefined ? "" : folderPath(state, folderId, " / "),
    created: note.created,
    updated: note.updated,
  };
}

export interface OutlineEntry {
  id: string;
  level: number;
  title: string;
}

function collect(blocks: readonly Block[], out: OutlineEntry[]): void {
  for (const block of blocks) {
    if (block.t === "heading") out.push({ id: block.id, level: block.level, title: flattenInline(block.c) });
    else if (block.t === "quote" || block.t === "callout") collect(block.c, out);
    else if (block.t === "list") for (const item of block.items) collect(item.children, out);
  }
}

/** The headings of a note's text in document order, nested ones too. */
export function outlineOf(text: string): OutlineEntry[] {
  const out: OutlineEntry[] = [];
  collect(parseMarkdown(text), out);
  return out;
}
