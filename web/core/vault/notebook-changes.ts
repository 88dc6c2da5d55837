// How notebook ops change the notebook. Their exec only checks and stamps records; the
// notebook itself changes when the op is committed, on a copy.
import type { Attachment, Notebook } from "../document/notebook";
import { isPageLike } from "../pages/pages";
import { OpError } from "../records/op-error";
import type { VaultRecord } from "../records/records";

/** The document's records as the commit leaves them. */
export interface NotebookRecords {
  record(id: string): VaultRecord | undefined;
}

/**
 * A change refuses with an `OpError`. Without the document's records it trusts the op's own
 * check of the note, made on the same vault state.
 */
export type NotebookChange = (notebook: Notebook, args: Record<string, unknown>, records?: NotebookRecords) => Notebook;

const changes = new Map<string, NotebookChange>();

/** Registers what a `zelno.` op does to the notebook (bookmark ops register theirs with the bookmarks). */
export function defineNotebookChange(op: string, change: NotebookChange): void {
  changes.set(op, change);
}

export function notebookChange(op: string): NotebookChange | undefined {
  return changes.get(op);
}

export function emptyNotebook(): Notebook {
  return { attachments: [], history: [], templates: [], views: [] };
}

/** The entry replaces the one with its id; anything malformed is left for the notebook check to name. */
function replaceById<T extends { id: string }>(list: readonly T[], entry: T): T[] {
  const id = (entry as { id?: unknown } | null | undefined)?.id;
  return [...list.filter((item) => item.id !== id), entry];
}

function refuse(message: string): never {
  throw new OpError("invalid", message);
}

defineNotebookChange("zelno.asset.put", (notebook, args, records) => {
  const note = args["id"];
  if (typeof note !== "string" || (records && !isPageLike(records.record(note)))) refuse("Note not found");
  // A malformed asset is named by the notebook check.
  const asset = args["asset"] as Partial<Attachment> | null | undefined;
  const existing = notebook.attachments.find((a) => a.id === asset?.id);
  if ((typeof asset?.note === "string" && asset.note !== note) || (existing && existing.note !== note)) {
    refuse("Attachment belongs to another note");
  }
  return { ...notebook, attachments: replaceById(notebook.attachments, asset as Attachment) };
});
defineNotebookChange("zelno.asset.remove", (notebook, args) => {
  const at = notebook.attachments.findIndex((a) => a.id === args["assetId"] && a.note === args["id"]);
  if (at < 0) refuse("Attachment not found");
  return { ...notebook, attachments: notebook.attachments.filter((_, i) => i !== at) };
});
defineNotebookChange("zelno.template.put", (notebook, args) => ({
  ...notebook,
  templates: replaceById(notebook.templates, args["template"] as Notebook["templates"][number]),
}));
defineNotebookChange("zelno.template.remove", (notebook, args) => ({
  ...notebook,
  templates: notebook.templates.filter((t) => t.id !== args["id"]),
}));
defineNotebookChange("zelno.view.put", (notebook, args) => ({
  ...notebook,
  views: replaceById(notebook.views, args["view"] as Notebook["views"][number]),
}));
defineNotebookChange("zelno.view.remove", (notebook, args) => ({
  ...notebook,
  views: notebook.views.filter((v) => v.id !== args["id"]),
}));
