// The relation members `link` and `unlink` edit on records other than populated items.
import { RELATIONS_BY_SOURCE, type RelationDefinition } from "../records/relations";

const LABELS: Readonly<Record<string, string>> = {
  "person.org": "Organization",
  "project.client": "Client",
  "invoice.billTo": "Bill to",
  "invoice.project": "Project",
  "invoice.place": "Place",
  "invoice.stay": "Stay",
  "bill.place": "Place",
  "bill.issuer": "Issuer",
  "stay.place": "Place",
  "stay.guest": "Guest",
  "stay.guests": "Guests",
  "stay.billedTo": "Billed to",
  "item.people": "People",
  "item.project": "Project",
  "item.place": "Place",
  "item.about": "About",
  "org.related": "Related organization",
  "topic.sources": "Sources",
};

/**
 * The relation of a source type that `rel` names: its key ("person.org"), the key without
 * the type ("org") or its member path. A bill's shares hold amounts beside each person, so
 * no link makes one; that relation is not editable here.
 */
export function relationField(type: string, rel: unknown): RelationDefinition | undefined {
  if (typeof rel !== "string") return undefined;
  return RELATIONS_BY_SOURCE.get(type)?.find(
    (r) => r.key !== "bill.shares.person" && (r.key === rel || r.key === `${type}.${rel}` || r.field === rel),
  );
}

export function relationLabel(relation: RelationDefinition): string {
  return LABELS[relation.key] ?? relation.field;
}

/** The member a relation's path leads to, read from a record. */
export function readPath(rec: Record<string, unknown>, path: string): unknown {
  let value: unknown = rec;
  for (const part of path.split(".")) {
    if (!value || typeof value !== "object" || Array.isArray(value)) return undefined;
    value = (value as Record<string, unknown>)[part];
  }
  return value;
}

/**
 * The members to patch so that the path holds `value` (undefined removes it). A nested object
 * left empty goes too, as an item's links do.
 */
export function writePath(rec: Record<string, unknown>, path: string, value: unknown): Record<string, unknown> {
  const [head, ...rest] = path.split(".") as [string, ...string[]];
  if (rest.length === 0) return { [head]: value };
  const inner = rec[head];
  const base = inner && typeof inner === "object" && !Array.isArray(inner) ? (inner as Record<string, unknown>) : {};
  const next = { ...base, ...writePath(base, rest.join("."), value) };
  for (const key of Object.keys(next)) if (next[key] === undefined) delete next[key];
  return { [head]: Object.keys(next).length > 0 ? next : undefined };
}
