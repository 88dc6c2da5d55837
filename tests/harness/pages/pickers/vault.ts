// The vault the pickers' test page opens: a few people, projects and folders, a note to move.
import { defaultDocument, type VaultDocument, type VaultRecord } from "../../../../web/core/index";

const STAMP = "2026-03-01T09:00:00";

function rec(id: string, type: string, title: string, extra: Record<string, unknown> = {}): VaultRecord {
  const slug = id.slice(id.indexOf(":") + 1);
  return { id, type, slug, title, aliases: [], archived: null, created: STAMP, createdBy: "manual", updated: STAMP, updatedBy: "manual", ...extra };
}

const person = (slug: string, title: string, extra: Record<string, unknown> = {}) =>
  rec(`person:${slug}`, "person", title, { folder: "folder:wiki-people", handle: slug, tags: [], ...extra });

const project = (slug: string, title: string, extra: Record<string, unknown> = {}) =>
  rec(`project:${slug}`, "project", title, { folder: "folder:wiki-projects", tag: slug, status: "Active", ...extra });

const folder = (slug: string, title: string, parent: string) =>
  rec(`folder:${slug}`, "folder", title, { tree: "notes", parent: `folder:${parent}`, dir: slug, locked: false });

export function pickersVault(): VaultDocument {
  const doc = defaultDocument();
  doc.recs.push(
    person("ana", "Ana Novak", { aliases: ["Anči"] }),
    person("andrej", "Andrej Kos"),
    person("bojan", "Bojan Zupan"),
    person("spela", "Špela Horvat"),
    person("anita", "Anita Old", { archived: STAMP }),
    project("garden", "Garden"),
    project("house", "House renovation"),
    project("roof", "Roof", { archived: STAMP }),
    folder("ideas", "Ideas", "notes-inbox"),
    folder("ideas-garden", "Garden", "ideas"),
    folder("work", "Work", "notes-inbox"),
    rec("item:plan", "item", "Garden plan", { body: { folder: "folder:notes-inbox" } }),
  );
  doc.bodies.push(["item:plan", "# Garden plan\n\nBeds and seeds.\n"]);
  return doc;
}

/** Recently opened records, newest first: of several types, one archived. */
export const RECENT = ["project:garden", "item:plan", "person:anita", "person:bojan", "person:ana", "project:house", "person:spela", "person:andrej"];
