// Record-to-record relations: what feeds inbound links and backlinks.

export interface RelationDefinition {
  key: string;
  from: string;
  /** Dotted path of the member holding the target(s); for `shares.person` each entry of `shares`. */
  field: string;
  many: boolean;
  to: readonly string[];
}

const ANY_PAGE = ["item", "topic", "person", "org", "place", "project", "invoice", "bill", "stay"];

function rel(key: string, from: string, field: string, many: boolean, to: string[]): RelationDefinition {
  return { key, from, field, many, to };
}

const PATHS = new Map<string, string[]>();

export const RELATIONS: readonly RelationDefinition[] = [
  rel("person.org", "person", "org", false, ["org"]),
  rel("project.client", "project", "client", false, ["org"]),
  rel("invoice.billTo", "invoice", "billTo", false, ["person", "org"]),
  rel("invoice.project", "invoice", "project", false, ["project"]),
  rel("invoice.place", "invoice", "place", false, ["place"]),
  rel("invoice.stay", "invoice", "stay", false, ["stay"]),
  rel("bill.place", "bill", "place", false, ["place"]),
  rel("bill.issuer", "bill", "issuer", false, ["org"]),
  rel("bill.shares.person", "bill", "shares.person", true, ["person"]),
  rel("stay.place", "stay", "place", false, ["place"]),
  rel("stay.guest", "stay", "guest", false, ["person"]),
  rel("stay.guests", "stay", "guests", true, ["person"]),
  rel("stay.billedTo", "stay", "billedTo", false, ["person", "org"]),
  rel("item.people", "item", "links.people", true, ["person"]),
  rel("item.project", "item", "links.project", false, ["project"]),
  rel("item.place", "item", "links.place", false, ["place"]),
  rel("item.about", "item", "links.about", false, ANY_PAGE),
  rel("org.related", "org", "related", false, ["org"]),
  rel("topic.sources", "topic", "sources", true, ANY_PAGE),
];

function targetsOf(value: unknown, out: string[]): void {
  if (typeof value === "string") out.push(value);
  else if (Array.isArray(value)) for (const v of value) if (typeof v === "string") out.push(v);
}

/** The ids a record's relation member holds: a string counts once, an array per element. */
export function relationTargets(rec: Record<string, unknown>, relation: RelationDefinition): string[] {
  const out: string[] = [];
  if (relation.key === "bill.shares.person") {
    const shares = rec["shares"];
    if (Array.isArray(shares)) {
      for (const share of shares) {
        if (share && typeof share === "object") targetsOf((share as Record<string, unknown>)["person"], out);
      }
    }
    return out;
  }
  let path = PATHS.get(relation.field);
  if (!path) PATHS.set(relation.field, (path = relation.field.split(".")));
  let value: unknown = rec;
  for (const part of path) {
    if (!value || typeof value !== "object" || Array.isArray(value)) return out;
    value = (value as Record<string, unknown>)[part];
  }
  targetsOf(value, out);
  return out;
}

export const RELATIONS_BY_SOURCE: ReadonlyMap<string, readonly RelationDefinition[]> = (() => {
  const map = new Map<string, RelationDefinition[]>();
  for (const r of RELATIONS) map.set(r.from, [...(map.get(r.from) ?? []), r]);
  return map;
})();
