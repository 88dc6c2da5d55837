// Changes to a selection of notes: from the notes library and from the sidebar tree.
import { placementOf } from "../../folders/folder-queries";
import { isPageLike } from "../../pages/pages";
import { folderAncestors } from "../../records/folder-chain";
import { OpError } from "../../records/op-error";
import type { VaultRecord } from "../../records/records";
import type { ExecResult, OpArgs, OpContext, OpDefinition } from "../types";

export const MAX_SELECTION = 1000;

/** The distinct ids of a selection of 1 to 1000, or null when it is not one. */
function selection(args: OpArgs): string[] | null {
  const ids = args["ids"];
  if (!Array.isArray(ids) || ids.length === 0 || ids.length > MAX_SELECTION) return null;
  return [...new Set(ids.map((id) => String(id)))];
}

const plural = (count: number, word: string) => `${count} ${word}${count === 1 ? "" : "s"}`;

const NOTE_ACTIONS = new Set(["archive", "restore", "move", "delete"]);

function notesBulk(ctx: OpContext, args: OpArgs): ExecResult | void {
  const ids = selection(args);
  const action = args["action"];
  if (!ids || typeof action !== "string" || !NOTE_ACTIONS.has(action)) throw new OpError("invalid", "Select between 1 and 1000 notes");
  const records = ids.map((id) => ctx.get(id));
  if (!records.every(isPageLike)) throw new OpError("invalid", "Only notes can be selected");
  for (const rec of records as VaultRecord[]) {
    if (action === "move") ctx.run("page.move", { ids: [rec.id], folder: args["folder"] });
    else if (action === "restore") ctx.run("page.restore", { id: rec.id });
    else if (action === "delete") ctx.run("delete", { id: rec.id });
    else ctx.run("page.archive", { id: rec.id });
  }
  if (action === "delete") return { toast: { text: `Deleted ${plural(ids.length, "note")}`, undo: true } };
}

const SIDEBAR_ACTIONS: Readonly<Record<string, string>> = { archive: "Archived", delete: "Deleted", move: "Moved" };

/** Whether an entry lies inside one of the selected folders, at any depth. */
function insideSelected(ctx: OpContext, rec: VaultRecord, folders: ReadonlySet<string>): boolean {
  const start = rec.type === "folder" ? rec.id : placementOf(rec);
  if (start === undefined) return false;
  if (rec.type !== "folder" && folders.has(start)) return true;
  return folderAncestors((id) => ctx.get(id), start).some((id) => folders.has(id));
}

function sidebarBulk(ctx: OpContext, args: OpArgs): ExecResult {
  const ids = selection(args);
  const action = args["action"];
  const verb = typeof action === "string" && Object.hasOwn(SIDEBAR_ACTIONS, action) ? SIDEBAR_ACTIONS[action] : undefined;
  if (!ids || verb === undefined) throw new OpError("invalid", "Select between 1 and 1000 entries");
  const records: VaultRecord[] = [];
  for (const id of ids) {
    const rec = ctx.get(id);
    if (rec?.type === "folder") {
      if (rec["tree"] !== "notes") throw new OpError("invalid", "Only Notes folders can be selected");
      if (action === "archive") throw new OpError("invalid", "Select notes without folders to archive");
    } else if (!isPageLike(rec)) {
      throw new OpError("invalid", "Only notes and folders can be selected");
    }
    records.push(rec);
  }
  if (action === "move") {
    const folders = new Set(records.filter((rec) => rec.type === "folder").map((rec) => rec.id));
    const moving = records.filter((rec) => !insideSelected(ctx, rec, folders)).map((rec) => rec.id);
    ctx.run("page.move", { ids: moving, folder: args["folder"] });
  } else {
    for (const rec of records) {
      if (action === "archive") ctx.run("page.archive", { id: rec.id });
      else ctx.run(rec.type === "folder" ? "folder.delete" : "delete", { id: rec.id });
    }
  }
  return { toast: { text: `${verb} ${ids.length} selected items`, undo: true } };
}

export const NOTES_BULK_OPS: readonly OpDefinition[] = [
  { name: "notes.bulk", label: "Update selected notes", mode: "offline", undoable: true, roles: ["web"], exec: notesBulk },
  { name: "notes.sidebar.bulk", label: "Update sidebar selection", mode: "offline", undoable: true, roles: ["web"], exec: sidebarBulk },
];
