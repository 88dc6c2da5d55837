// notes.import: reviewed Markdown files become notes in a new folder, keeping their
// sub-folders, as one transaction.
import { IMPORT_PATH_MESSAGE, importPathSegments } from "../../pages/import-path";
import { notesFingerprint } from "../../pages/notes-fingerprint";
import { cleanTitle } from "../../pages/pages";
import { MAX_TITLE_LENGTH } from "../../pages/title-check";
import { OpError } from "../../records/op-error";
import type { ExecResult, OpArgs, OpContext, OpDefinition } from "../types";

export const MAX_IMPORT_NOTES = 100;
export const MAX_IMPORT_BYTES = 3145728;
export const MAX_IMPORT_BODY = 400000;

interface ImportedNote {
  id: unknown;
  title: string;
  body: string;
  segments: string[];
}

function checkedNotes(raw: unknown): ImportedNote[] {
  if (
    !Array.isArray(raw) ||
    raw.length === 0 ||
    raw.length > MAX_IMPORT_NOTES ||
    new TextEncoder().encode(JSON.stringify(raw)).length > MAX_IMPORT_BYTES
  ) {
    throw new OpError("invalid", "Select 1–100 notes within the import size limit.");
  }
  const seen = new Set<string>();
  return raw.map((entry: unknown) => {
    const note = (entry && typeof entry === "object" ? entry : {}) as Record<string, unknown>;
    const segments = typeof note["path"] === "string" ? importPathSegments(note["path"]) : null;
    if (!segments) throw new OpError("invalid", IMPORT_PATH_MESSAGE);
    const path = segments.join("/");
    if (seen.has(path)) throw new OpError("invalid", "Duplicate source path");
    seen.add(path);
    const { body } = note;
    const title = cleanTitle(note["title"]);
    if (typeof body !== "string" || body.length > MAX_IMPORT_BODY || !title || title.length > MAX_TITLE_LENGTH) {
      throw new OpError("invalid", "Invalid imported note");
    }
    return { id: note["id"], title, body, segments };
  });
}

function importNotes(ctx: OpContext, args: OpArgs): ExecResult {
  if (args["expected"] !== notesFingerprint(ctx.state)) {
    throw new OpError("conflict", "Notes changed during review. Choose the files again before importing.");
  }
  const notes = checkedNotes(args["notes"]);
  const folders = (args["folders"] && typeof args["folders"] === "object" ? args["folders"] : {}) as Record<string, unknown>;
  const root = args["root"];
  ctx.run("folder.create", { id: root, tree: "notes", parent: null, title: args["title"] });
  const made = new Set<string>();
  for (const note of notes) {
    let folder = root;
    for (let depth = 1; depth < note.segments.length; depth++) {
      const prefix = note.segments.slice(0, depth).join("/");
      const id = Object.hasOwn(folders, prefix) ? folders[prefix] : undefined;
      if (typeof id !== "string") throw new OpError("invalid", "Missing reviewed folder");
      if (!made.has(prefix)) {
        ctx.run("folder.create", { id, tree: "notes", parent: folder, title: note.segments[depth - 1] });
        made.add(prefix);
      }
      folder = id;
    }
    ctx.run("item.create", { id: note.id, title: note.title, facets: { body: { folder } } });
    ctx.run("body.set", { id: note.id, body: note.body });
  }
  return { toast: { text: `Imported ${notes.length} notes`, undo: true } };
}

export const IMPORT_OPS: readonly OpDefinition[] = [
  { name: "notes.import", label: "Import notes", mode: "offline", undoable: true, roles: ["web"], exec: importNotes },
];
