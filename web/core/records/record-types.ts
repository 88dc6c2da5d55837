import { idRest } from "./ids";
import type { VaultRecord } from "./records";

export interface TypeDefinition {
  type: string;
  kind: "record" | "system" | "page";
  label: string;
  plural: string;
  icon: string;
  tree: "notes" | "wiki" | null;
  /** Role of the folder where new pages of this type land. */
  homeRole: string | null;
}

function def(
  type: string,
  kind: TypeDefinition["kind"],
  label: string,
  plural: string,
  icon: string,
  tree: TypeDefinition["tree"] = null,
  homeRole: string | null = null,
): TypeDefinition {
  return { type, kind, label, plural, icon, tree, homeRole };
}

export const TYPE_DEFINITIONS: ReadonlyMap<string, TypeDefinition> = new Map(
  [
    def("item", "record", "Item", "Items", "check"),
    def("folder", "system", "Folder", "Folders", "folder"),
    def("note", "page", "Note", "Notes", "note", "notes", "inbox"),
    def("topic", "page", "Wiki page", "Wiki pages", "file", "wiki", "topics"),
    def("person", "page", "Person", "People", "user", "wiki", "people"),
    def("org", "page", "Organization", "Organizations", "building", "wiki", "orgs"),
    def("place", "page", "Place", "Places", "house", "wiki", "wiki-places"),
    def("project", "page", "Project", "Projects", "box", "wiki", "wiki-projects"),
    def("settings", "system", "Settings", "Settings", "settings"),
    def("proposal", "system", "Proposed change", "Proposed changes", "upload"),
    def("mark", "system", "Mark", "Marks", "flag"),
  ].map((d) => [d.type, d]),
);

export const PAGE_TYPES: ReadonlySet<string> = new Set(["note", "topic", "person", "org", "place", "project"]);

export function typeDefinition(type: string): TypeDefinition | undefined {
  return TYPE_DEFINITIONS.get(type);
}

export function isPage(rec: VaultRecord | undefined | null): boolean {
  return !!rec && PAGE_TYPES.has(rec.type);
}

type Facet = "body" | "task" | "time";

function facet(rec: VaultRecord, name: string): Record<string, unknown> | undefined {
  const value = rec[name];
  return value && typeof value === "object" && !Array.isArray(value) ? (value as Record<string, unknown>) : undefined;
}

/** Whether an item has the facet; for other types whether the type is that kind. */
export function isKind(rec: VaultRecord | undefined | null, kind: "note" | "todo" | "event"): boolean {
  if (!rec) return false;
  if (rec.type !== "item") return rec.type === kind;
  const name: Facet = kind === "note" ? "body" : kind === "todo" ? "task" : "time";
  return facet(rec, name) !== undefined;
}

export function itemKind(rec: VaultRecord): "note" | "todo" | "event" | "item" {
  if (facet(rec, "body")) return "note";
  if (facet(rec, "task")) return "todo";
  if (facet(rec, "time")) return "event";
  return "item";
}

/** An item's note title: its body's own title when it has one. */
export function noteTitle(rec: VaultRecord): string | null {
  const own = facet(rec, "body")?.["title"];
  return typeof own === "string" ? own : rec.title;
}

export function noteSlug(rec: VaultRecord): string {
  const own = facet(rec, "body")?.["slug"];
  return typeof own === "string" ? own : rec.slug;
}

export function recordRoute(rec: VaultRecord | undefined | null): string {
  if (!rec) return "#/inbox";
  switch (rec.type) {
    case "item": {
      if (facet(rec, "body")) return `#/notes/${noteSlug(rec)}`;
      if (facet(rec, "task")) return `#/todos/${idRest(rec.id)}`;
      const time = facet(rec, "time");
      if (time) {
        const start = typeof time["start"] === "string" ? time["start"] : "";
        return `#/calendar/day/${start.slice(0, 10)}?sheet=event/${idRest(rec.id)}`;
      }
      return "#/inbox";
    }
    case "folder":
      return `#/${String(rec["tree"])}/f/${idRest(rec.id)}`;
    case "note":
      return `#/notes/${rec.slug}`;
    case "topic":
      return `#/wiki/${rec.slug}`;
    case "person":
    case "org":
      return `#/people/${rec.slug}`;
    case "place":
      return `#/places/${rec.slug}`;
    case "project":
      return `#/projects/${rec.slug}`;
    case "settings":
      return "#/settings";
    case "proposal":
      return `#/inbox?sheet=approve/${idRest(rec.id)}`;
    case "mark":
    default:
      return "#/inbox";
  }
}

export function displayTitle(rec: VaultRecord | undefined | null): string {
  if (!rec) return "Deleted";
  if (rec.title) return rec.title;
  const own =
    rec.type === "proposal" ? rec["summary"] : rec.type === "mark" ? rec["rowKey"] : rec.type === "settings" ? "Settings" : undefined;
  if (typeof own === "string" && own) return own;
  return rec.slug;
}

export function shortName(rec: VaultRecord): string {
  const title = rec.title ?? "";
  if (rec.type === "org") {
    const short = rec["short"];
    return typeof short === "string" && short ? short : title;
  }
  if (rec.type === "person") {
    const words = title.trim().split(/\s+/).filter(Boolean);
    if (words.length < 2 || title.includes("&") || /family/i.test(title)) return title;
    return words[0] ?? title;
  }
  return title;
}
