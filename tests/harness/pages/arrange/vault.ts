// The vault the arrange page opens: a few folders and notes under the Inbox, one folder inside
// another, one closed, and with `?rows=<n>` a folder of n notes for a long list.
import { defaultDocument, type VaultDocument, type VaultRecord } from "../../../../web/core/index";

const STAMP = "2026-03-01T09:00:00";
export const INBOX = "folder:notes-inbox";
export const PROJECTS = "folder:projects";
export const GARDEN = "folder:garden";
export const READING = "folder:reading";
export const PILE = "folder:pile";

function rec(id: string, type: string, title: string, extra: Record<string, unknown> = {}): VaultRecord {
  const slug = id.slice(id.indexOf(":") + 1);
  return { id, type, slug, title, aliases: [], archived: null, created: STAMP, createdBy: "manual", updated: STAMP, updatedBy: "manual", ...extra };
}

const folder = (id: string, title: string, parent: string) => rec(id, "folder", title, { tree: "notes", parent, dir: id.slice(7), locked: false });
const note = (slug: string, title: string, parent: string) => rec(`item:${slug}`, "item", title, { body: { folder: parent } });

export function arrangeVault(rows?: number): VaultDocument {
  const doc = defaultDocument();
  doc.recs.push(
    folder(PROJECTS, "Projects", INBOX),
    folder(GARDEN, "Garden", PROJECTS),
    folder(READING, "Reading", INBOX),
    note("beds", "Raised beds", GARDEN),
    note("roof", "Fix the roof", PROJECTS),
    note("budget", "Budget", PROJECTS),
    note("novel", "Novel notes", READING),
    note("shopping", "Shopping list", INBOX),
    note("ideas", "Loose ideas", INBOX),
  );
  if (rows !== undefined) {
    doc.recs.push(folder(PILE, "Pile", INBOX));
    for (let i = 0; i < rows; i++) doc.recs.push(note(`pile-${String(i).padStart(5, "0")}`, `Pile note ${i + 1}`, PILE));
  }
  const orders: Record<string, string[]> = {
    [INBOX]: [PROJECTS, READING, "item:shopping", "item:ideas", PILE],
    [PROJECTS]: [GARDEN, "item:roof", "item:budget"],
  };
  doc.recs = doc.recs.map((r) => (orders[r.id] ? { ...r, zelnoOrder: orders[r.id] } : r));
  return doc;
}
