// The Files test page's vault: folders two deep under Vault, notes of this year and of the last,
// and an archived note that the tree leaves out.
import { defaultDocument, type VaultDocument, type VaultRecord } from "../../../../web/core/index";

function rec(id: string, type: string, title: string | null, updated: string, extra: Record<string, unknown> = {}): VaultRecord {
  const slug = id.slice(id.indexOf(":") + 1);
  return { id, type, slug, title, aliases: [], archived: null, created: "2026-01-02T08:30:00", createdBy: "manual", updated, updatedBy: "manual", ...extra };
}

const folder = (slug: string, title: string, parent: string, extra: Record<string, unknown> = {}) =>
  rec(`folder:${slug}`, "folder", title, "2026-01-01T08:00:00", { tree: "notes", parent: `folder:${parent}`, dir: slug, locked: false, ...extra });

const note = (slug: string, title: string, folderSlug: string, updated: string, extra: Record<string, unknown> = {}) =>
  rec(`item:${slug}`, "item", title, updated, { body: { folder: `folder:${folderSlug}` }, ...extra });

export function filesVault(): VaultDocument {
  const doc = defaultDocument();
  doc.recs.push(
    folder("ideas", "Ideas", "notes-inbox"),
    folder("garden", "Garden", "ideas"),
    folder("work", "Work", "notes-inbox"),
    note("garden-plan", "Garden plan", "garden", "2026-03-14T09:30:00"),
    note("review", "Weekly review", "ideas", "2026-03-13T18:00:00"),
    note("budget", "Budget", "notes-inbox", "2026-03-12T11:00:00"),
    note("letter", "Letter", "notes-inbox", "2025-11-03T16:45:00"),
    note("standup", "Standup", "work", "2026-03-10T09:00:00"),
    note("trip", "Old trip", "notes-inbox", "2026-03-01T10:00:00", { archived: "2026-03-02T10:00:00" }),
  );
  doc.bodies.push(["item:review", "# Weekly review\n\nShipped.\n"], ["item:garden-plan", "Beds and seeds.\n"]);
  return doc;
}
