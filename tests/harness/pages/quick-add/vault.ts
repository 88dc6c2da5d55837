// The quick-add page's vault: a place tagged `home`, a project `acme` and Ana Novak (`ana`).
import { defaultDocument, type VaultDocument, type VaultRecord } from "../../../../web/core/index";

const STAMP = "2026-03-01T09:00:00";

function rec(id: string, type: string, title: string, extra: Record<string, unknown>): VaultRecord {
  const slug = id.slice(id.indexOf(":") + 1);
  return { id, type, slug, title, aliases: [], archived: null, created: STAMP, createdBy: "manual", updated: STAMP, updatedBy: "manual", ...extra };
}

export function quickAddVault(): VaultDocument {
  const doc = defaultDocument();
  doc.recs.push(
    rec("place:home", "place", "Home", {
      folder: "folder:wiki-places",
      tag: "home",
      kind: "Home",
      address: "",
      color: "teal",
      sharedMeters: false,
      units: [],
      readings: [],
      utilitiesToTenant: false,
      monthlyBills: [],
    }),
    rec("project:acme", "project", "Acme", { folder: "folder:wiki-projects", tag: "acme", status: "Active" }),
    rec("person:ana", "person", "Ana Novak", { folder: "folder:wiki-people", handle: "ana", tags: [] }),
  );
  return doc;
}
