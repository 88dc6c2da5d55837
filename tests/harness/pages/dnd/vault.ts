// The vault the drag-and-drop page opens: two lists of notes, each a Notes folder, one note
// that was imported and may not move.
import { defaultDocument, type VaultDocument, type VaultRecord } from "../../../../web/core/index";

const STAMP = "2026-03-01T09:00:00";

function rec(id: string, type: string, title: string, extra: Record<string, unknown> = {}): VaultRecord {
  const slug = id.slice(id.indexOf(":") + 1);
  return { id, type, slug, title, aliases: [], archived: null, created: STAMP, createdBy: "manual", updated: STAMP, updatedBy: "manual", ...extra };
}

export const TODAY = "folder:dnd-today";
export const LATER = "folder:dnd-later";
export const READ_ONLY = "item:imported";

const list = (slug: string, title: string) => rec(`folder:${slug}`, "folder", title, { tree: "notes", parent: "folder:notes-inbox", dir: slug, locked: false });
const note = (slug: string, title: string, folder: string) => rec(`item:${slug}`, "item", title, { body: { folder } });

const TODAY_NOTES = [
  ["water", "Water the tomatoes"],
  ["seeds", "Order seeds for spring"],
  ["shed", "Fix the shed door"],
  ["imported", "Imported reading list"],
  ["plumber", "Call the plumber"],
  ["compost", "Turn the compost"],
  ["hedge", "Trim the hedge"],
  ["tools", "Sharpen the tools"],
] as const;

const LATER_NOTES = [
  ["pond", "Plan the pond"],
  ["fence", "Paint the fence"],
] as const;

/** With `rows`, the first list holds that many generated notes instead. */
export function dndVault(rows?: number): VaultDocument {
  const doc = defaultDocument();
  doc.recs.push(list("dnd-today", "Today"), list("dnd-later", "Later"));
  const today = rows === undefined ? TODAY_NOTES.map(([slug, title]) => note(slug, title, TODAY)) : generated(rows);
  doc.recs.push(...today, ...LATER_NOTES.map(([slug, title]) => note(slug, title, LATER)));
  return doc;
}

function generated(rows: number): VaultRecord[] {
  return Array.from({ length: rows }, (_, i) => note(`row-${String(i).padStart(4, "0")}`, `Row ${i + 1} of the long list`, TODAY));
}
