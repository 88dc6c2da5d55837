// Version-1 vaults held a flat list of items; they become notes of the seed folders.
import { seedDocument } from "./default-document";
import type { VaultDocument } from "./document";
import { VaultFormatError } from "./notebook";
import { slugify } from "../records/slug";

const TEXT_FIELDS = ["title", "body", "date", "end", "folder", "updated"] as const;

function fail(message: string): never {
  throw new VaultFormatError(message);
}

const pad = (n: number) => String(n).padStart(2, "0");

/** The moment in this machine's time zone, as YYYY-MM-DDTHH:MM:SS. */
function localTimestamp(date: Date): string {
  return (
    `${String(date.getFullYear()).padStart(4, "0")}-${pad(date.getMonth() + 1)}-${pad(date.getDate())}` +
    `T${pad(date.getHours())}:${pad(date.getMinutes())}:${pad(date.getSeconds())}`
  );
}

interface V1Item {
  id: string;
  title: string;
  body?: string;
  folder?: string;
  updated: string;
}

export function checkVersion1(input: unknown): V1Item[] {
  const doc = input as Record<string, unknown> | null;
  if (typeof doc !== "object" || doc === null || Array.isArray(doc) || doc["version"] !== 1) fail("Invalid vault");
  const items = doc["items"];
  if (!Array.isArray(items) || items.length > 10000) fail("Invalid vault");
  const seen = new Set<string>();
  for (const item of items as unknown[]) {
    if (typeof item !== "object" || item === null || Array.isArray(item)) fail("Invalid item");
    const it = item as Record<string, unknown>;
    if (typeof it["id"] !== "string" || !it["id"] || seen.has(it["id"]) || typeof it["done"] !== "boolean") {
      fail("Invalid item");
    }
    seen.add(it["id"]);
    for (const field of TEXT_FIELDS) {
      const value = it[field];
      if (value === undefined) continue;
      if (typeof value !== "string" || value.length > (field === "body" ? 500000 : 1000)) fail("Invalid field");
    }
    if (typeof it["title"] !== "string" || !it["title"].trim()) fail("Invalid item");
    if (typeof it["updated"] !== "string" || Number.isNaN(Date.parse(it["updated"]))) fail("Invalid item");
  }
  return items as V1Item[];
}

/** The version-2 document a version-1 vault becomes; validate and normalise it after. */
export function upgradeVersion1(input: unknown): VaultDocument {
  const items = checkVersion1(input);
  const doc = seedDocument(true);
  const folderByTitle = new Map<string, string>();
  for (const rec of doc.recs) {
    if (rec.type === "folder" && rec["tree"] === "notes" && rec.title) folderByTitle.set(rec.title, rec.id);
  }
  for (const item of items) {
    const at = localTimestamp(new Date(item.updated));
    const stamps = { aliases: [], archived: null, created: at, createdBy: "manual", updated: at, updatedBy: "manual" };
    let folder = "folder:notes-inbox";
    const name = item.folder;
    if (name && name !== "Inbox") {
      let known = folderByTitle.get(name);
      if (!known) {
        known = `folder:import-${item.id}`;
        folderByTitle.set(name, known);
        doc.recs.push({
          id: known,
          type: "folder",
          slug: `import-${item.id}`,
          title: name,
          ...stamps,
          tree: "notes",
          parent: null,
          dir: slugify(name),
          locked: false,
        });
      }
      folder = known;
    }
    const id = `item:${item.id}`;
    doc.recs.push({
      id,
      type: "item",
      slug: `${slugify(item.title)}-${item.id}`,
      title: item.title,
      ...stamps,
      body: { folder },
    });
    doc.bodies.push([id, item.body ?? ""]);
  }
  return doc;
}
