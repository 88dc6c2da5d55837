// The folder ops, moving entries between folders, and the manual order of a Notes folder.
import { ALREADY_HERE, deleteCheck, moveCheck, nameCheck, renameCheck, typeCheck, uniqueDir, uniqueName } from "../../folders/folder-checks";
import { deletePlan } from "../../folders/delete-plan";
import { folderName, isFolder, pageTypeOf, placementOf, treeLabel, treeOf, treeOrder } from "../../folders/folder-queries";
import { ID_PATTERN, idRest, typeOfId } from "../../records/ids";
import { OpError } from "../../records/op-error";
import { displayTitle, recordRoute } from "../../records/record-types";
import type { VaultRecord } from "../../records/records";
import type { ExecResult, OpArgs, OpContext, OpDefinition } from "../types";

/** Runs of whitespace become one blank; the ends are trimmed. */
function titleText(value: unknown): string {
  return typeof value === "string" ? value.replace(/\s+/g, " ").trim() : "";
}

function folderOf(ctx: OpContext, id: unknown): VaultRecord | undefined {
  const rec = typeof id === "string" ? ctx.get(id) : undefined;
  return isFolder(rec) ? rec : undefined;
}

function mustFolder(ctx: OpContext, id: unknown): VaultRecord {
  const folder = folderOf(ctx, id);
  if (!folder) throw new OpError("not-found", "folder not found");
  return folder;
}

/** The id a folder argument names, through former ids; whatever else it holds stays as it is. */
function folderId(ctx: OpContext, id: unknown): string {
  return typeof id === "string" ? (ctx.get(id)?.id ?? id) : "";
}

/** A taken name is a duplicate with a free one as its hint; any other refusal is invalid. */
function checkName(ctx: OpContext, parentId: string | null, title: string, ownId?: string): void {
  const refusal = nameCheck(ctx.state, parentId, title, ownId);
  if (refusal === null) return;
  if (refusal.startsWith("A folder")) throw new OpError("duplicate-title", refusal, "title", uniqueName(ctx.state, parentId, title, ownId));
  throw new OpError("invalid", refusal, "title");
}

/** Puts a folder under a new parent with a directory name free there; `title` renames it too. */
function reparent(ctx: OpContext, folder: VaultRecord, parentId: string | null, title?: string): void {
  const dir = typeof folder["dir"] === "string" && folder["dir"] ? folder["dir"] : folderName(folder);
  const members: Record<string, unknown> = { parent: parentId, dir: uniqueDir(ctx.state, parentId, treeOf(folder), dir, folder.id) };
  if (title !== undefined && title !== folder.title) members["title"] = title;
  ctx.patch(folder.id, members);
}

/** Places a page or note in a folder; a move is not an edit, so it is not stamped. */
function place(ctx: OpContext, entry: VaultRecord, folderId: string): void {
  if (entry.type === "item") {
    const body = entry["body"] as Record<string, unknown>;
    ctx.patch(entry.id, { body: { ...body, folder: folderId } }, { stamp: false });
  } else {
    ctx.patch(entry.id, { folder: folderId }, { stamp: false });
  }
}

function createFolder(ctx: OpContext, args: OpArgs): ExecResult {
  const tree = args["tree"];
  if (tree !== "notes" && tree !== "wiki") throw new OpError("invalid", "Pick Notes or Wiki");
  const id = args["id"];
  if (typeof id !== "string" || !ID_PATTERN.test(id) || typeOfId(id) !== "folder") throw new OpError("invalid", "Bad folder id");
  const title = titleText(args["title"]);
  let parentId: string | null = null;
  if (args["parent"] !== undefined && args["parent"] !== null) {
    const parent = mustFolder(ctx, args["parent"]);
    if (treeOf(parent) !== tree) throw new OpError("invalid", `Folders stay in ${treeLabel(tree)}.`);
    parentId = parent.id;
  } else if (tree === "notes") {
    // Every Notes folder lies inside the root.
    const root = ctx.state.folderWithRole("inbox");
    parentId = root && treeOf(root) === "notes" ? root.id : null;
  }
  checkName(ctx, parentId, title);
  const folder = ctx.create({
    id,
    type: "folder",
    slug: idRest(id),
    title,
    tree,
    parent: parentId,
    dir: uniqueDir(ctx.state, parentId, tree, title),
    locked: false,
  });
  ctx.log("created", folder.id, `Created folder ${title}`);
  return { toast: { text: `Created folder ${title}`, undo: true }, nav: recordRoute(folder) };
}

function renameFolder(ctx: OpContext, args: OpArgs): ExecResult | void {
  const folder = mustFolder(ctx, args["id"]);
  const refusal = renameCheck(ctx.state, folder.id);
  if (refusal) throw new OpError("locked", refusal, "title");
  const title = titleText(args["title"]);
  if (title === folder.title) return;
  const parentId = typeof folder["parent"] === "string" ? folder["parent"] : null;
  checkName(ctx, parentId, title, folder.id);
  const old = folderName(folder);
  ctx.patch(folder.id, { title });
  ctx.log("renamed", folder.id, `Renamed folder ${old} to ${title}`);
  return { toast: { text: `Renamed to ${title}`, undo: true } };
}

function moveFolder(ctx: OpContext, args: OpArgs): ExecResult {
  const id = folderId(ctx, args["id"]);
  const parentId = args["parent"] === undefined || args["parent"] === null ? null : folderId(ctx, args["parent"]);
  const refusal = moveCheck(ctx.state, id, parentId);
  if (refusal) throw new OpError(refusal === ALREADY_HERE ? "invalid" : "locked", refusal, "parent");
  const folder = ctx.must(id);
  const parent = ctx.must(parentId as string);
  reparent(ctx, folder, parent.id);
  const title = folderName(folder);
  ctx.log("moved", folder.id, `Moved folder ${title} to ${folderName(parent)}`);
  return { toast: { text: `Moved ${title} to ${folderName(parent)}`, undo: true } };
}

function deleteFolder(ctx: OpContext, args: OpArgs): ExecResult {
  const id = folderId(ctx, args["id"]);
  const refusal = deleteCheck(ctx.state, id);
  if (refusal) throw new OpError("locked", refusal);
  const plan = deletePlan(ctx.state, id);
  if (!plan) throw new OpError("locked", "Folder not found.");
  if (plan.pages.length > 0 && plan.pageDestination === null) throw new OpError("invalid", "No folder to move the pages to");
  const { folder } = plan;
  // Gone first, so that a subfolder of the same name may take its place.
  ctx.remove(folder.id);
  for (const sub of plan.subfolders) {
    const current = ctx.must(sub.id);
    const name = typeof current.title === "string" ? uniqueName(ctx.state, plan.folderDestination, current.title, current.id) : undefined;
    reparent(ctx, current, plan.folderDestination, name);
  }
  for (const page of plan.pages) place(ctx, ctx.must(page.id), plan.pageDestination as string);
  const title = folderName(folder);
  ctx.log("deleted", folder.id, plan.empty ? `Deleted folder ${title}` : `Delete ${title}. ${plan.sentence}`);
  const parent = plan.folderDestination === null ? undefined : ctx.get(plan.folderDestination);
  return {
    toast: { text: `Deleted folder ${title}`, undo: true },
    nav: parent ? recordRoute(parent) : `#/${treeOf(folder)}`,
  };
}

function idList(value: unknown): unknown[] {
  if (Array.isArray(value)) return value;
  return value === undefined || value === null ? [] : [value];
}

function movePages(ctx: OpContext, args: OpArgs): ExecResult | void {
  const target = mustFolder(ctx, args["folder"]);
  const ids = idList(args["ids"]);
  if (ids.length === 0) throw new OpError("invalid", "Nothing to move");
  const targetName = folderName(target);
  const moved: VaultRecord[] = [];
  for (const raw of new Set(ids)) {
    const entry = ctx.must(raw as string);
    if (isFolder(entry)) {
      const refusal = moveCheck(ctx.state, entry.id, target.id);
      // A folder already there stays, as a page already there does.
      if (refusal === ALREADY_HERE) continue;
      if (refusal) throw new OpError("locked", refusal);
      reparent(ctx, entry, target.id);
    } else {
      const type = pageTypeOf(entry);
      const placement = placementOf(entry);
      if (type === undefined || placement === undefined) throw new OpError("invalid", "Only pages and folders move between folders");
      const refusal = typeCheck(ctx.state, type, target.id);
      if (refusal) throw new OpError("locked", refusal);
      if (placement === target.id) continue;
      place(ctx, entry, target.id);
    }
    ctx.log("moved", entry.id, `Moved ${displayTitle(entry)} to ${targetName}`);
    moved.push(entry);
  }
  if (moved.length === 0) return;
  const what = moved.length === 1 ? displayTitle(moved[0]) : `${moved.length} pages`;
  return { toast: { text: `Moved ${what} to ${targetName}`, undo: true } };
}

const given = (value: unknown) => value !== undefined && value !== null;

function placeInTree(ctx: OpContext, args: OpArgs): ExecResult {
  const entry = typeof args["id"] === "string" ? ctx.get(args["id"]) : undefined;
  const folder = folderOf(ctx, args["folder"]);
  if (!entry || !folder || treeOf(folder) !== "notes" || folder.archived) throw new OpError("invalid", "Pick a Notes folder");
  const from = isFolder(entry) ? entry["parent"] : placementOf(entry);
  if (isFolder(entry)) {
    const refusal = moveCheck(ctx.state, entry.id, folder.id);
    if (refusal && refusal !== ALREADY_HERE) throw new OpError("invalid", refusal);
  } else {
    const type = pageTypeOf(entry);
    if (type === undefined || from === undefined) throw new OpError("invalid", "Only notes and folders can move");
    const refusal = typeCheck(ctx.state, type, folder.id);
    if (refusal) throw new OpError("invalid", refusal);
  }
  const before = args["before"];
  const after = args["after"];
  if (entry.archived || (given(before) && given(after))) throw new OpError("invalid", "Invalid placement");
  // The order written is the folder's order as the tree shows it now, so ids of entries that
  // left or went away drop out of it.
  const order = treeOrder(ctx.state, folder.id)
    .map((rec) => rec.id)
    .filter((id) => id !== entry.id);
  let at = order.length;
  const anchor = given(before) ? before : after;
  if (given(anchor)) {
    const found = order.indexOf(anchor as string);
    if (found < 0) throw new OpError("conflict", "The destination changed. Try dragging again.");
    at = given(after) ? found + 1 : found;
  }
  order.splice(at, 0, entry.id);
  if (from !== folder.id) {
    ctx.run("page.move", { ids: [entry.id], folder: folder.id });
    const old = folderOf(ctx, from);
    const oldOrder = old?.["zelnoOrder"];
    if (old && Array.isArray(oldOrder)) ctx.patch(old.id, { zelnoOrder: oldOrder.filter((id) => id !== entry.id) }, { stamp: false });
  }
  ctx.patch(folder.id, { zelnoOrder: order }, { stamp: false });
  const title = entry.title || "item";
  ctx.log("moved", entry.id, `Placed ${title} in ${folder.title || "Vault"}`);
  return { toast: { text: `Reorganized ${title}`, undo: true } };
}

export const FOLDER_OPS: readonly OpDefinition[] = [
  {
    name: "folder.create",
    label: "New folder",
    mode: "offline",
    undoable: true,
    roles: ["web", "cli", "agent-intake"],
    ids: ["id"],
    exec: createFolder,
  },
  { name: "folder.rename", label: "Rename", mode: "online", undoable: true, roles: ["web", "cli"], exec: renameFolder },
  { name: "folder.move", label: "Move", mode: "online", undoable: true, roles: ["web", "cli"], exec: moveFolder },
  { name: "folder.delete", label: "Delete folder", mode: "online", undoable: true, roles: ["web", "cli"], exec: deleteFolder },
  { name: "page.move", label: "Move", mode: "online", undoable: true, roles: ["web", "cli", "agent-intake"], exec: movePages },
  { name: "zelno.tree.place", label: "Reorganize", mode: "offline", undoable: true, roles: ["web"], exec: placeInTree },
];
