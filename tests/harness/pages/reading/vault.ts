// The vault the reading view's test page opens: one of each kind of record a reference
// can point at.
import { defaultDocument, type VaultDocument, type VaultRecord } from "../../../../web/core/index";

const STAMP = "2026-03-01T09:00:00";

function rec(id: string, type: string, title: string, extra: Record<string, unknown>): VaultRecord {
  const slug = id.slice(id.indexOf(":") + 1);
  return { id, type, slug, title, aliases: [], archived: null, created: STAMP, createdBy: "manual", updated: STAMP, updatedBy: "manual", ...extra };
}

export function readingVault(): VaultDocument {
  const doc = defaultDocument();
  doc.recs.push(
    rec("item:garden-plan", "item", "Garden plan", { aliases: ["Plan"], body: { folder: "folder:notes-inbox" } }),
    rec("person:ana", "person", "Ana Novak", { folder: "folder:wiki-people", handle: "ana", tags: [] }),
    rec("person:novaks", "person", "The Novak family", { folder: "folder:wiki-people", handle: "novaks", tags: [] }),
    rec("org:acme", "org", "Acme Corporation", { folder: "folder:wiki-people-organizations", handle: "acme", short: "Acme" }),
    rec("project:garden", "project", "Garden", { folder: "folder:wiki-projects", tag: "garden", status: "Active" }),
    rec("place:lake-house", "place", "Lake House", {
      folder: "folder:wiki-places",
      tag: "lake-house",
      kind: "Home",
      address: "",
      color: "blue",
      sharedMeters: false,
      units: [],
      readings: [],
      utilitiesToTenant: false,
      monthlyBills: [],
    }),
    rec("invoice:12-2024", "invoice", "Invoice 12/2024", { number: "12", year: 2024 }),
  );
  doc.bodies.push(["item:garden-plan", "# Garden plan\n\nBeds, seeds and a shed.\n"]);
  return doc;
}
