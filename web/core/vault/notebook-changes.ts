// How notebook ops change the notebook. Their exec only checks and stamps records; the
// notebook itself changes when the op is committed, on a copy.
import type { Notebook } from "../document/notebook";

export type NotebookChange = (notebook: Notebook, args: Record<string, unknown>) => Notebook;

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

function replaceById<T extends { id: string }>(list: readonly T[], entry: T): T[] {
  return [...list.filter((item) => item.id !== entry.id), entry];
}

defineNotebookChange("zelno.asset.put", (notebook, args) => ({
  ...notebook,
  attachments: replaceById(notebook.attachments, args["asset"] as Notebook["attachments"][number]),
}));
defineNotebookChange("zelno.asset.remove", (notebook, args) => ({
  ...notebook,
  attachments: notebook.attachments.filter((a) => !(a.id === args["assetId"] && a.note === args["id"])),
}));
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
