// The notebook ops. The notebook itself changes when the op is committed; exec only checks
// and stamps the note an attachment belongs to.
import { isPageLike } from "../../pages/pages";
import { OpError } from "../../records/op-error";
import type { OpArgs, OpContext, OpDefinition } from "../types";

function touchAttachments(ctx: OpContext, args: OpArgs): void {
  const id = args["id"];
  const note = typeof id === "string" ? ctx.get(id) : undefined;
  if (!note || !isPageLike(note)) throw new OpError("invalid", "Note not found");
  ctx.patch(note.id, {});
  ctx.log("updated", note.id, "Updated attachments");
}

const listOnly = (): void => undefined;

const notebookOp = (name: string, exec: OpDefinition["exec"]): OpDefinition => ({
  name,
  label: "Update notebook",
  mode: "offline",
  undoable: false,
  roles: ["web"],
  exec,
});

export const NOTEBOOK_OPS: readonly OpDefinition[] = [
  notebookOp("zelno.asset.put", touchAttachments),
  notebookOp("zelno.asset.remove", touchAttachments),
  notebookOp("zelno.template.put", listOnly),
  notebookOp("zelno.template.remove", listOnly),
  notebookOp("zelno.view.put", listOnly),
  notebookOp("zelno.view.remove", listOnly),
  notebookOp("zelno.bookmark.change", listOnly),
  notebookOp("zelno.bookmark.batch", listOnly),
];
