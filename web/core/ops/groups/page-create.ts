// page.create: a note (an item with a body) or a page of another type, in its folder.
import { typeCheck, uniqueName } from "../../folders/folder-checks";
import { isFolder } from "../../folders/folder-queries";
import { isRecordId } from "../../records/ids";
import { OpError } from "../../records/op-error";
import { PAGE_TYPES, recordRoute, typeDefinition } from "../../records/record-types";
import type { VaultRecord } from "../../records/records";
import { slugify, uniqueSlug } from "../../records/slug";
import { cleanTitle } from "../../pages/pages";
import { pageDefaults } from "../../pages/page-defaults";
import { titleRefusal } from "../../pages/title-check";
import type { ExecResult, OpArgs, OpContext, OpDefinition } from "../types";

export const MAX_BODY_LENGTH = 1048576;

/** A body text as the page ops take it. */
export function bodyText(value: unknown): string {
  if (typeof value !== "string") throw new OpError("invalid", "Invalid body", "body");
  if (value.length > MAX_BODY_LENGTH) throw new OpError("invalid", "A page is limited to 1 MB", "body");
  return value;
}

export const headingText = (title: string) => `# ${title}\n\n`;

function homeFolder(ctx: OpContext, type: string): VaultRecord | undefined {
  const role = typeDefinition(type)?.homeRole;
  const home = role ? ctx.state.folderWithRole(role) : undefined;
  if (home || type !== "topic") return home;
  return ctx.state.recordsOfType("folder").find((rec) => rec["tree"] === "wiki" && rec["locked"] !== true);
}

function chosenFolder(ctx: OpContext, type: string, given: unknown): string {
  const folderId = typeof given === "string" && given ? given : homeFolder(ctx, type)?.id;
  if (!folderId) throw new OpError("invalid", "No folder to put it in", "folder");
  const refusal = typeCheck(ctx.state, type, folderId);
  if (refusal) throw new OpError("invalid", refusal, "folder");
  return folderId;
}

/** A Notes folder that belongs to the page: in the role folder for its kind, else in Vault. */
function createBoundFolder(ctx: OpContext, page: VaultRecord, folderId: string): void {
  const role = page.type === "project" ? "projects" : page.type === "place" ? "places" : undefined;
  const roleFolder = role ? ctx.state.folderWithRole(role) : undefined;
  const parent = roleFolder?.["tree"] === "notes" ? roleFolder : ctx.state.folderWithRole("inbox");
  const parentId = isFolder(parent) ? parent.id : null;
  // A folder name can't hold "/", a title can.
  const name = uniqueName(ctx.state, parentId, (page.title ?? "").replace(/\//g, "-"));
  ctx.run("folder.create", { id: folderId, tree: "notes", parent: parentId, title: name });
  ctx.patch(folderId, { bind: page.id }, { stamp: false });
}

function create(ctx: OpContext, args: OpArgs): ExecResult {
  const type = args["type"];
  if (typeof type !== "string" || !PAGE_TYPES.has(type)) throw new OpError("invalid", `${String(type)} is not a page type`, "type");
  const id = args["id"];
  if (!isRecordId(id) || !id.startsWith(`${type}:`)) throw new OpError("invalid", "Bad id", "id");
  const folder = chosenFolder(ctx, type, args["folder"]);
  const refusal = titleRefusal(ctx.state, args["title"], folder);
  if (refusal) throw refusal;
  const title = cleanTitle(args["title"]);
  const givenSlug = typeof args["slug"] === "string" && args["slug"] ? slugify(args["slug"], 200) : slugify(title);
  const date = typeof args["date"] === "string" ? args["date"] : undefined;
  const body = args["body"] === undefined ? undefined : bodyText(args["body"]);
  let created: VaultRecord;
  if (type === "note") {
    const props = args["props"];
    const event = props && typeof props === "object" ? (props as Record<string, unknown>)["event"] : undefined;
    const about = typeof event === "string" ? ctx.get(event)?.id : undefined;
    created = ctx.create({
      id,
      type: "item",
      slug: uniqueSlug(ctx.state, "item", givenSlug, null),
      title,
      body: date === undefined ? { folder } : { folder, date },
      links: about === undefined ? undefined : { about },
    });
    ctx.setBody(id, body ?? headingText(title));
  } else {
    created = ctx.create({
      id,
      type,
      slug: uniqueSlug(ctx.state, type, givenSlug, null),
      title,
      folder,
      ...pageDefaults(ctx.state, type, title, args["props"]),
      date,
    });
    const text = body ?? (type === "topic" ? headingText(title) : undefined);
    if (text !== undefined) ctx.setBody(id, text);
    const bound = args["boundFolderId"];
    if (bound !== undefined && bound !== null) createBoundFolder(ctx, created, String(bound));
  }
  ctx.log("created", id, `Created ${title}`);
  const text = type === "project" ? `Created project ${title}` : `Created ${title}`;
  return { toast: { text, undo: true }, nav: recordRoute(created) };
}

export const PAGE_CREATE: OpDefinition = {
  name: "page.create",
  label: "Create",
  mode: "offline",
  undoable: true,
  roles: ["web", "cli", "agent-intake", "import", "wiki-intake"],
  ids: ["id", "boundFolderId"],
  exec: create,
};
