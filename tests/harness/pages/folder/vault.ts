// The folder page's test vault: Work holds a subfolder and three notes, one of which another
// note links to; Empty holds nothing.
import { defaultDocument, type VaultDocument, type VaultRecord } from "../../../../web/core/index";

function rec(id: string, type: string, title: string, updated: string, extra: Record<string, unknown> = {}): VaultRecord {
  const slug = id.slice(id.indexOf(":") + 1);
  return { id, type, slug, title, aliases: [], archived: null, created: "2026-02-02T08:30:00", createdBy: "manual", updated, updatedBy: "manual", ...extra };
}

const folder = (slug: string, title: string, parent: string) =>
  rec(`folder:${slug}`, "folder", title, "2026-02-01T08:00:00", { tree: "notes", parent: `folder:${parent}`, dir: slug, locked: false });

const note = (slug: string, title: string, folderSlug: string, updated: string, extra: Record<string, unknown> = {}) =>
  rec(`item:${slug}`, "item", title, updated, { body: { folder: `folder:${folderSlug}` }, ...extra });

export function folderVault(): VaultDocument {
  const doc = defaultDocument();
  doc.recs.push(
    folder("work", "Work", "notes-inbox"),
    folder("plans", "Plans", "work"),
    folder("empty", "Empty", "notes-inbox"),
    note("alpha", "Alpha", "work", "2026-03-14T09:30:00"),
    note("beta", "Beta", "work", "2026-03-12T11:00:00"),
    note("gamma", "Gamma", "work", "2026-03-01T10:00:00"),
    note("linker", "Linker", "plans", "2026-03-02T10:00:00", { links: { about: "item:beta" } }),
  );
  return doc;
}
