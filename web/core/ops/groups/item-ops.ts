// The item ops, links and property edits of records that are not populated items, and the
// ops this edition never issues.
import {
  CALENDAR_OWNS_EVENT,
  FACETS,
  holdsContent,
  hasFacet,
  isFacet,
  notAnItem,
  READ_ONLY_EVENT,
  titleText,
  type FacetName,
} from "../../items/items";
import { contextLinks, linksArgument, mergeLinks, type Links } from "../../items/links";
import { propertyRefusal } from "../../items/prop-keys";
import { isOutsideEvent } from "../../pages/deletable";
import { readPath, relationField, relationLabel, writePath } from "../../items/relation-fields";
import { structurallyEqual } from "../../records/equal";
import { idRest } from "../../records/ids";
import { OpError } from "../../records/op-error";
import { displayTitle, noteTitle, typeDefinition } from "../../records/record-types";
import type { VaultRecord } from "../../records/records";
import { slugify, uniqueSlug } from "../../records/slug";
import type { OpArgs, OpContext, OpDefinition } from "../types";

const ITEM_ID = /^(item|todo|event|note):[^\s]{1,200}$/;

function item(ctx: OpContext, id: unknown): VaultRecord {
  const rec = ctx.must(id as string);
  if (rec.type !== "item") throw notAnItem(rec);
  return rec;
}

function linksOf(rec: VaultRecord): Links | undefined {
  const links = rec["links"];
  return links && typeof links === "object" && !Array.isArray(links) ? (links as Links) : undefined;
}

function createItem(ctx: OpContext, args: OpArgs) {
  const id = args["id"];
  if (typeof id !== "string" || !ITEM_ID.test(id)) throw new OpError("invalid", "Bad id");
  const title = titleText(args["title"]);
  const given = args["facets"] && typeof args["facets"] === "object" ? (args["facets"] as Record<string, unknown>) : {};
  const facets: Record<string, unknown> = {};
  for (const facet of FACETS) if (given[facet] !== undefined) facets[facet] = given[facet];
  if (facets["links"] !== undefined) facets["links"] = mergeLinks((ref) => ctx.get(ref), undefined, linksArgument(facets["links"]));
  const withBody = facets["body"] !== undefined;
  const slug = withBody ? uniqueSlug(ctx.state, "item", slugify(title), id) : idRest(id);
  ctx.create({ id, type: "item", slug, title, ...facets });
  if (withBody) ctx.setBody(id, typeof args["body"] === "string" ? args["body"] : `# ${title}\n\n`);
  ctx.log("created", id, `Created ${title}`);
  return { toast: { text: `Created ${title}`, undo: true } };
}

function renameItem(ctx: OpContext, args: OpArgs) {
  const rec = item(ctx, args["id"]);
  if (isOutsideEvent(rec)) throw new OpError("forbidden", READ_ONLY_EVENT, "title");
  const title = titleText(args["title"]);
  if (title === rec.title) return;
  ctx.patch(rec.id, { title });
  ctx.log("renamed", rec.id, `Renamed ${rec.title ?? ""} to ${title}`);
}

const ADDED: Partial<Record<FacetName, string>> = { body: "a note", task: "to Todos" };

function addFacet(ctx: OpContext, args: OpArgs) {
  const rec = item(ctx, args["id"]);
  const facet = args["facet"];
  if (!isFacet(facet)) throw new OpError("invalid", `${String(facet)} is not a facet`, "facet");
  if (facet === "time" && isOutsideEvent(rec)) throw new OpError("forbidden", READ_ONLY_EVENT);
  if (hasFacet(rec, facet)) throw new OpError("invalid", `It already has a ${facet}`, "facet");
  const given = args["value"];
  const value = facet === "links" && given !== null ? mergeLinks((ref) => ctx.get(ref), undefined, linksArgument(given)) : given;
  if (value === undefined || value === null) throw new OpError("invalid", "item.addFacet needs value", "value");
  ctx.patch(rec.id, { [facet]: value });
  if (facet === "body" && ctx.body(rec.id) === null) ctx.setBody(rec.id, typeof args["body"] === "string" ? args["body"] : "");
  ctx.log("edited", rec.id, `Added ${ADDED[facet] ?? facet}`);
}

function removeFacet(ctx: OpContext, args: OpArgs) {
  const rec = item(ctx, args["id"]);
  const facet = args["facet"];
  if (!isFacet(facet)) throw new OpError("invalid", `${String(facet)} is not a facet`, "facet");
  if (!hasFacet(rec, facet)) return;
  if (facet === "time" && isOutsideEvent(rec)) throw new OpError("forbidden", CALENDAR_OWNS_EVENT);
  const title = rec.title ?? "";
  if (!holdsContent({ ...rec, [facet]: undefined })) {
    ctx.remove(rec.id);
    ctx.log("deleted", rec.id, `Deleted ${title}`);
    return { toast: { text: `Deleted ${title}`, undo: true } };
  }
  ctx.patch(rec.id, { [facet]: undefined });
  if (facet === "body") ctx.setBody(rec.id, null);
  ctx.log("edited", rec.id, facet === "body" ? `Removed the note ${noteTitle(rec) ?? title}` : `Removed ${facet}`);
  return undefined;
}

function setLinks(ctx: OpContext, args: OpArgs) {
  const rec = item(ctx, args["id"]);
  const current = linksOf(rec);
  const resolve = (ref: string) => ctx.get(ref);
  const given = { ...linksArgument(args["links"]) };
  if (args["context"] !== undefined) Object.assign(given, contextLinks(resolve, current ?? {}, args["context"]));
  const next = mergeLinks(resolve, current, given);
  // Key order is no change.
  if (structurallyEqual(current, next)) return;
  ctx.patch(rec.id, { links: next });
  ctx.log("linked", rec.id, "Changed links");
}

function setProperty(ctx: OpContext, args: OpArgs) {
  ctx.must(args["id"] as string);
  throw propertyRefusal(args["key"]);
}

function relationOf(ctx: OpContext, args: OpArgs) {
  const from = ctx.must(args["from"] as string);
  const relation = relationField(from.type, args["rel"]);
  if (!relation) throw new OpError("invalid", `${String(args["rel"])} is not a relation of ${from.type}`, "rel");
  return { from, relation, label: relationLabel(relation).toLowerCase() };
}

function idsIn(value: unknown): string[] {
  if (typeof value === "string") return [value];
  return Array.isArray(value) ? value.filter((v): v is string => typeof v === "string") : [];
}

function link(ctx: OpContext, args: OpArgs) {
  const { from, relation, label } = relationOf(ctx, args);
  const target = typeof args["to"] === "string" ? ctx.get(args["to"]) : undefined;
  if (!target) throw new OpError("invalid", "Linked record not found", "to");
  if (!relation.to.includes(target.type)) {
    const typeLabel = typeDefinition(target.type)?.label ?? target.type;
    throw new OpError("invalid", `${typeLabel} can't be linked as ${label}`, "to");
  }
  const held = readPath(from, relation.field);
  let value: unknown;
  if (relation.many) {
    const ids = idsIn(held);
    if (ids.includes(target.id)) return;
    value = [...ids, target.id];
  } else {
    if (held === target.id) return;
    value = target.id;
  }
  ctx.patch(from.id, writePath(from, relation.field, value));
  ctx.log("linked", from.id, `Linked ${label} ${displayTitle(target)}`);
}

function unlink(ctx: OpContext, args: OpArgs) {
  const { from, relation, label } = relationOf(ctx, args);
  const held = readPath(from, relation.field);
  const to = args["to"];
  // A former id of the target still names it.
  const target = typeof to === "string" ? (ctx.get(to)?.id ?? to) : undefined;
  let value: unknown;
  if (relation.many && target !== undefined) {
    const ids = idsIn(held);
    if (!ids.includes(target)) return;
    const kept = ids.filter((id) => id !== target);
    value = kept.length > 0 ? kept : undefined;
  } else {
    if (held === undefined || (target !== undefined && held !== target)) return;
    value = undefined;
  }
  ctx.patch(from.id, writePath(from, relation.field, value));
  ctx.log("unlinked", from.id, `Removed ${label}`);
}

type Row = Omit<OpDefinition, "exec">;

/** Ops kept in the catalog for other editions' screens; this one never issues them. */
const NEVER_ISSUED: readonly Row[] = [
  { name: "key.change", label: "Change handle", mode: "online", undoable: true, roles: ["web", "cli"] },
  { name: "body.file", label: "Move", mode: "offline", undoable: true, roles: ["web", "cli", "agent-intake"] },
  { name: "item.delete", label: "Delete", mode: "offline", undoable: true, roles: ["web", "cli"] },
  { name: "people.field.set", label: "Edit", mode: "offline", undoable: true, roles: ["web", "cli", "agent-intake", "import"] },
  { name: "relation.set", label: "Edit", mode: "offline", undoable: true, roles: ["web", "cli", "agent-intake", "import"] },
];

export const ITEM_OPS: readonly OpDefinition[] = [
  { name: "item.create", label: "Create", mode: "offline", undoable: true, roles: ["web", "cli"], ids: ["id"], exec: createItem },
  { name: "item.rename", label: "Rename", mode: "offline", undoable: true, roles: ["web", "cli"], exec: renameItem },
  { name: "item.addFacet", label: "Add", mode: "offline", undoable: true, roles: ["web", "cli"], exec: addFacet },
  { name: "item.removeFacet", label: "Remove", mode: "offline", undoable: true, roles: ["web", "cli"], exec: removeFacet },
  {
    name: "link.set",
    label: "Link",
    mode: "offline",
    undoable: true,
    roles: ["web", "cli", "agent-intake", "import"],
    exec: setLinks,
  },
  {
    name: "prop.set",
    label: "Edit",
    mode: "offline",
    undoable: true,
    roles: ["web", "cli", "agent-intake", "import", "wiki-intake"],
    exec: setProperty,
  },
  {
    name: "link",
    label: "Link",
    mode: "offline",
    undoable: true,
    roles: ["web", "cli", "agent-intake", "import", "wiki-intake"],
    exec: link,
  },
  { name: "unlink", label: "Unlink", mode: "offline", undoable: true, roles: ["web", "cli", "agent-intake", "wiki-intake"], exec: unlink },
  ...NEVER_ISSUED.map((row) => ({
    ...row,
    exec: () => {
      throw new OpError("forbidden", `${row.name} isn't available in Orlu Notes`);
    },
  })),
];
