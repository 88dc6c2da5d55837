import type { VaultDocument } from "./document";
import type { VaultRecord } from "../records/records";
import { normaliseRootFolder } from "./root-folder";

export const SEED_STAMP = "2026-10-19T00:00:00";

function stamps() {
  return {
    aliases: [],
    archived: null,
    created: SEED_STAMP,
    createdBy: "manual",
    updated: SEED_STAMP,
    updatedBy: "manual",
  };
}

type SeedFolder = [slug: string, title: string, tree: "notes" | "wiki", parent: string | null, dir: string, role: string | null, locked: boolean];

const SEED_FOLDERS: readonly SeedFolder[] = [
  ["notes-daily", "Daily", "notes", null, "daily", "daily", true],
  ["notes-inbox", "Inbox", "notes", null, "inbox", "inbox", true],
  ["notes-meetings", "Meetings", "notes", null, "meetings", "meetings", false],
  ["notes-ideas", "Ideas", "notes", null, "ideas", null, false],
  ["notes-business", "Business", "notes", null, "business", null, false],
  ["notes-places", "Places", "notes", null, "places", "places", true],
  ["notes-projects", "Projects", "notes", null, "projects", "projects", true],
  ["notes-corrections", "Corrections", "notes", null, "Corrections", "corrections", true],
  ["wiki-business", "Business", "wiki", null, "business", null, false],
  ["wiki-places", "Places", "wiki", null, "places", "wiki-places", true],
  ["wiki-people", "People", "wiki", null, "people", "people", true],
  ["wiki-people-organizations", "Organizations", "wiki", "wiki-people", "organizations", "orgs", true],
  ["wiki-projects", "Projects", "wiki", null, "projects", "wiki-projects", true],
  ["wiki-topics", "Topics", "wiki", null, "topics", "topics", false],
];

function seedFolder([slug, title, tree, parent, dir, role, locked]: SeedFolder): VaultRecord {
  return {
    id: `folder:${slug}`,
    type: "folder",
    slug,
    title,
    ...stamps(),
    tree,
    parent: parent === null ? null : `folder:${parent}`,
    dir,
    locked,
    ...(role === null ? {} : { role }),
  };
}

function seedRecords(legacyFolders: boolean): VaultRecord[] {
  const folders = SEED_FOLDERS.filter(([slug, , tree]) => legacyFolders || tree === "wiki" || slug === "notes-inbox");
  const me: VaultRecord = {
    id: "person:me",
    type: "person",
    slug: "me",
    title: "Me",
    ...stamps(),
    folder: "folder:wiki-people",
    handle: "me",
    tags: [],
    isYou: true,
  };
  const settings: VaultRecord = {
    id: "settings:main",
    type: "settings",
    slug: "main",
    title: null,
    ...stamps(),
    business: { name: "", owner: "", address: "", email: "", phone: "", iban: "", bic: "", taxNo: "", regNo: "" },
    vatNote: "",
    paymentTerms: 7,
    ddv: { threshold: 6000000, countRent: true },
    touristTaxPayment: { recipient: "", iban: "", reference: "", purpose: "OTHR" },
    templates: [],
    categories: ["Design & consulting", "Cleaning", "Rent", "Short-term stay", "Other"],
    reminders: { lockScreenSafe: true },
  };
  return [...folders.map(seedFolder), me, settings];
}

/** The seed document before its Notes root is put in order; the version-1 upgrade starts here. */
export function seedDocument(legacyFolders = false): VaultDocument {
  return {
    version: 2,
    recs: seedRecords(legacyFolders),
    bodies: [],
    activity: [],
    meta: { schemaVersion: 4, seedVersion: 0, rev: 0, origin: "baseline", writes: 0 },
    prefs: {},
  };
}

/** The document of a new vault. */
export function defaultDocument(legacyFolders = false): VaultDocument {
  return normaliseRootFolder(seedDocument(legacyFolders));
}
