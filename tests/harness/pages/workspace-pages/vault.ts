// The vault of the workspace pages' test page: notes in nested folders, one without a title,
// one with headings, an archived one, and enough others to fill a New tab's list.
import { defaultDocument, type VaultDocument, type VaultRecord } from "../../../../web/core/index";

function rec(id: string, type: string, title: string | null, updated: string, extra: Record<string, unknown> = {}): VaultRecord {
  const slug = id.slice(id.indexOf(":") + 1);
  return { id, type, slug, title, aliases: [], archived: null, created: "2026-02-02T08:30:00", createdBy: "manual", updated, updatedBy: "manual", ...extra };
}

const folder = (slug: string, title: string, parent: string) =>
  rec(`folder:${slug}`, "folder", title, "2026-02-01T08:00:00", { tree: "notes", parent: `folder:${parent}`, dir: slug, locked: false });

const note = (slug: string, title: string, folderSlug: string, updated: string, extra: Record<string, unknown> = {}) =>
  rec(`item:${slug}`, "item", title, updated, { body: { folder: `folder:${folderSlug}` }, ...extra });

export const REVIEW_BODY = "# Weekly review\n\n## Wins\n\nShipped.\n\n### Small ones\n\n## Next\n";

export function pagesVault(): VaultDocument {
  const doc = defaultDocument();
  doc.recs.push(
    folder("ideas", "Ideas", "notes-inbox"),
    folder("garden", "Garden", "ideas"),
    note("garden-plan", "Garden plan", "garden", "2026-03-14T09:30:00"),
    note("review", "Weekly review", "ideas", "2026-03-13T18:00:00"),
    note("budget", "Budget", "notes-inbox", "2026-03-12T11:00:00"),
    note("blank", "", "notes-inbox", "2026-03-11T11:00:00"),
    note("trip", "Old trip", "notes-inbox", "2026-03-01T10:00:00", { archived: "2026-03-02T10:00:00" }),
    ...Array.from({ length: 9 }, (_, i) => note(`reading-${i + 1}`, `Reading list ${i + 1}`, "ideas", `2026-03-0${i + 1}T07:00:00`)),
  );
  doc.bodies.push(["item:review", REVIEW_BODY], ["item:garden-plan", "Beds and seeds.\n"]);
  return doc;
}
