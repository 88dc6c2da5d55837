// What makes a record a page for the page ops, and the names they show.
import { displayTitle, isKind, isPage, noteTitle } from "../records/record-types";
import type { VaultRecord } from "../records/records";

/** A page, or an item with a note body. */
export function isPageLike(rec: VaultRecord | undefined | null): rec is VaultRecord {
  return !!rec && (isPage(rec) || isKind(rec, "note"));
}

/** An item with a note body (not the older stand-alone note type). */
export function hasBody(rec: VaultRecord | undefined | null): boolean {
  return !!rec && rec.type === "item" && isKind(rec, "note");
}

/** The title a page shows: a note's own title, else its display title. */
export function pageTitle(rec: VaultRecord): string {
  if (rec.type === "item") {
    const title = noteTitle(rec);
    if (typeof title === "string" && title) return title;
  }
  return displayTitle(rec);
}

/** Runs of whitespace become one blank, and the ends are trimmed. */
export function cleanTitle(text: unknown): string {
  return typeof text === "string" ? text.replace(/\s+/g, " ").trim() : "";
}
