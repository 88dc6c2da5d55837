// The page ops: create, rename, edit the body and properties, archive, restore and delete
// notes and other pages; the bulk and import ops are in their own modules.
import { uniqueName } from "../../folders/folder-checks";
import { placementOf } from "../../folders/folder-queries";
import { deleteRefusal, isOutsideEvent } from "../../pages/deletable";
import { cleanTitle, hasBody, isPageLike, pageTitle } from "../../pages/pages";
import { titleRefusal } from "../../pages/title-check";
import { structurallyEqual } from "../../records/equal";
import { OpError } from "../../records/op-error";
import { notePropertiesProblem } from "../../records/properties";
import { displayTitle, noteTitle, recordRoute } from "../../records/record-types";
import type { VaultRecord } from "../../records/records";
import { normaliseText } from "../../records/text";
import type { ExecResult, OpArgs, OpContext, OpDefinition } from "../types";
import { IMPORT_OPS } from "./import-op";
import { NOTES_BULK_OPS } from "./notes-bulk-ops";
import { bodyText, PAGE_CREATE } from "./page-create";

function bodyFacet(rec: VaultRecord): Record<string, unknown> {
  const body = rec["body"];
  return body && typeof body === "object" && !Array.isArray(body) ? (body as Record<string, unknown>) : {};
}

function recordOf(ctx: OpContext, id: unknown): VaultRecord | undefined {
  return typeof id === "string" ? ctx.get(id) : undefined;
}

/** The folders that belong to a page. */
function boundFolders(ctx: OpContext, id: string): VaultRecord[] {
  return ctx.state.recordsOfType("folder").filter((rec) => rec["bind"] === id);
}

/** The body's first line, when it is the "# " heading of the old title, names the new one. */
function renamedHeading(text: string, oldTitle: string, newTitle: string): string {
  if (!text.startsWith("# ")) return text;
  const end = text.indexOf("\n");
  const line = end < 0 ? text : text.slice(0, end);
  const cr = line.endsWith("\r") ? "\r" : "";
  if (normaliseText(line.slice(2, line.length - cr.length)) !== normaliseText(oldTitle)) return text;
  return `# ${newTitle}${cr}${end < 0 ? "" : text.slice(end)}`;
}

function renamedAliases(rec: VaultRecord, oldTitle: string, newTitle: string, addAlias: boolean): string[] {
  const aliases = Array.isArray(rec.aliases) ? rec.aliases.slice() : [];
  const wanted = normaliseText(newTitle);
  if (addAlias && oldTitle && !aliases.includes(oldTitle) && normaliseText(oldTitle) !== wanted) aliases.push(oldTitle);
  return aliases.filter((alias) => typeof alias !== "string" || normaliseText(alias) !== wanted);
}

function rename(ctx: OpContext, args: OpArgs): ExecResult | void {
  const rec = recordOf(ctx, args["id"]);
  if (!isPageLike(rec)) throw new OpError("invalid", "Only pages can be renamed");
  const body = bodyFacet(rec);
  const isNote = hasBody(rec);
  if (isNote && body["date"] !== undefined) throw new OpError("locked", "Daily notes are named by their date.", "title");
  if (isOutsideEvent(rec) && typeof body["title"] !== "string") {
    throw new OpError("forbidden", "Events are read-only. Edit them in Google Calendar.", "title");
  }
  const title = cleanTitle(args["title"]);
  const old = (isNote ? noteTitle(rec) : rec.title) ?? "";
  // An unchanged title is no change, even when another page holds it too.
  if (title === old) return;
  const refusal = titleRefusal(ctx.state, title, placementOf(rec) ?? null, rec.id);
  if (refusal) throw refusal;
  const aliases = renamedAliases(rec, old, title, args["addAlias"] !== false);
  const ownTitle = isNote && typeof body["title"] === "string";
  const renamed = ctx.patch(rec.id, ownTitle ? { aliases, body: { ...body, title } } : { aliases, title });
  if (isNote || rec.type === "topic" || rec.type === "note") {
    const text = ctx.body(rec.id);
    if (text !== null) ctx.setBody(rec.id, renamedHeading(text, old, title));
  }
  for (const folder of boundFolders(ctx, rec.id)) {
    const parent = typeof folder["parent"] === "string" ? folder["parent"] : null;
    ctx.patch(folder.id, { title: uniqueName(ctx.state, parent, title.replace(/\//g, "-"), folder.id) });
  }
  ctx.log("renamed", rec.id, `Renamed ${old} to ${title}`);
  return { toast: { text: `Renamed to ${title}`, undo: true }, nav: recordRoute(renamed) };
}

function setTitle(ctx: OpContext, args: OpArgs): ExecResult | void {
  const rec = recordOf(ctx, args["id"]);
  if (!rec || !hasBody(rec)) throw new OpError("invalid", "Note not found");
  if (noteTitle(rec) !== args["base"]) throw new OpError("conflict", "This title changed in another window. Your draft is still here.", "title");
  return ctx.run("page.rename", { id: rec.id, title: args["title"] });
}

function setBody(ctx: OpContext, args: OpArgs): void {
  const rec = recordOf(ctx, args["id"]);
  if (!isPageLike(rec)) throw new OpError("invalid", "Only pages have a body");
  const text = bodyText(args["body"]);
  if ((ctx.body(rec.id) ?? "") === text) return;
  ctx.setBody(rec.id, text);
  // Once the wiki agent writes a seeded page, the page is its own.
  ctx.patch(rec.id, ctx.actor.who === "agent/wiki" && rec["seeded"] === true ? { seeded: undefined } : {});
  ctx.log("edited", rec.id, `Edited ${pageTitle(rec)}`);
}

function setProperty(ctx: OpContext, args: OpArgs): void {
  const rec = recordOf(ctx, args["id"]);
  if (!rec || !hasBody(rec)) throw new OpError("invalid", "Note not found");
  const { properties, ...rest } = bodyFacet(rec);
  const list: unknown[] = Array.isArray(properties) ? properties : [];
  const key = args["key"];
  const at = list.findIndex((entry) => !!entry && typeof entry === "object" && (entry as { id?: unknown }).id === key);
  // Compared as values: the same property with its members in another order is no change.
  if (!structurallyEqual(at < 0 ? null : list[at], args["base"] ?? null)) {
    throw new OpError("conflict", "This property changed in another window. Your draft is still here.");
  }
  const property = args["property"] ?? null;
  const next = list.slice();
  if (property !== null) {
    if (typeof property !== "object" || Array.isArray(property) || (property as { id?: unknown }).id !== key) {
      throw new OpError("invalid", "Invalid property");
    }
    if (at < 0) next.push(property);
    else next[at] = property;
  } else if (at >= 0) {
    next.splice(at, 1);
  }
  const problem = notePropertiesProblem(next);
  if (problem) throw new OpError("invalid", problem);
  if (structurallyEqual(next, list)) return;
  ctx.patch(rec.id, { body: next.length > 0 ? { ...rest, properties: next } : rest });
  const text = property === null ? "Removed note property" : `Updated property ${String((property as { name?: unknown }).name)}`;
  ctx.log("updated", rec.id, text);
}

function archive(ctx: OpContext, args: OpArgs): ExecResult | void {
  const rec = recordOf(ctx, args["id"]);
  if (!isPageLike(rec)) throw new OpError("invalid", "Only pages can be archived");
  if (rec.type === "person" && rec["isYou"] === true) throw new OpError("forbidden", "This is you. It can't be archived.");
  if (rec.archived) return;
  ctx.patch(rec.id, { archived: ctx.now });
  const title = pageTitle(rec);
  ctx.log("archived", rec.id, `Archived ${title}`);
  return { toast: { text: `Archived ${title}`, undo: true } };
}

function restore(ctx: OpContext, args: OpArgs): ExecResult | void {
  const rec = ctx.must(args["id"] as string);
  if (!rec.archived) return;
  ctx.patch(rec.id, { archived: null });
  const title = pageTitle(rec);
  ctx.log("restored", rec.id, `Restored ${title}`);
  return { toast: { text: `Restored ${title}`, undo: true } };
}

function routeAfterDelete(rec: VaultRecord): string | undefined {
  switch (rec.type) {
    case "person":
    case "org":
      return "#/people";
    case "note":
      return "#/notes";
    case "item":
      return hasBody(rec) ? "#/notes" : undefined;
    case "topic":
    case "project":
      return "#/wiki";
    case "invoice":
      return "#/invoices";
    case "place":
      return "#/money";
    default:
      return undefined;
  }
}

function remove(ctx: OpContext, args: OpArgs): ExecResult {
  const rec = ctx.must(args["id"] as string);
  if (rec.type === "folder") throw new OpError("invalid", "Use folder.delete for folders");
  const refusal = deleteRefusal(ctx.state, rec);
  if (refusal) throw new OpError("forbidden", refusal);
  for (const folder of boundFolders(ctx, rec.id)) {
    if (args["notes"] !== "move") {
      ctx.patch(folder.id, { bind: undefined });
      continue;
    }
    if (typeof folder["parent"] !== "string" && ctx.state.childrenOf(folder.id).length > 0) {
      throw new OpError("invalid", "No folder to move the pages to");
    }
    // Loose from its page, the folder goes as any folder does: its pages and subfolders move up.
    ctx.patch(folder.id, { bind: undefined, locked: false }, { stamp: false });
    ctx.run("folder.delete", { id: folder.id });
  }
  const title = displayTitle(rec);
  ctx.remove(rec.id);
  ctx.log("deleted", rec.id, `Deleted ${title}`);
  const result: ExecResult = { toast: { text: `Deleted ${title}`, undo: true } };
  const nav = routeAfterDelete(rec);
  if (nav !== undefined) result.nav = nav;
  return result;
}

const EDIT_ROLES = ["web", "cli", "agent-intake", "wiki-intake"] as const;

export const PAGE_OPS: readonly OpDefinition[] = [
  PAGE_CREATE,
  { name: "page.rename", label: "Rename", mode: "online", undoable: true, roles: EDIT_ROLES, exec: rename },
  { name: "notes.title.set", label: "Rename note", mode: "offline", undoable: true, roles: ["web"], exec: setTitle },
  { name: "body.set", label: "Edit", mode: "offline", undoable: true, bodyBase: true, roles: EDIT_ROLES, exec: setBody },
  { name: "notes.property.set", label: "Edit note property", mode: "offline", undoable: true, roles: ["web"], exec: setProperty },
  { name: "page.archive", label: "Archive", mode: "offline", undoable: true, roles: ["web", "cli"], exec: archive },
  { name: "page.restore", label: "Restore", mode: "offline", undoable: true, roles: ["web", "cli"], exec: restore },
  { name: "delete", label: "Delete", mode: "online", undoable: true, bulk: true, roles: ["web", "cli"], exec: remove },
  ...NOTES_BULK_OPS,
  ...IMPORT_OPS,
];
