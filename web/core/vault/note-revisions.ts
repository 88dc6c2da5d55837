// Note revisions: the text a note had before an edit, kept at most once per five minutes.
import type { Revision } from "../document/notebook";
import { MAX_HISTORY_BYTES } from "../document/notebook";

export const REVISION_GAP_MS = 300000;
export const MAX_REVISIONS_PER_NOTE = 20;
export const MAX_REVISIONS = 400;

const encoder = new TextEncoder();

/** Milliseconds of a zone-less wall-clock timestamp, read as UTC like every stored time. */
function wallClockMs(at: string): number {
  return Date.parse(at.length === 10 ? `${at}T00:00:00Z` : `${at}Z`);
}

export interface BodyEdit {
  id: string;
  /** The text before the op, or null when the note had none. */
  before: string | null;
  after: string;
  /** The record's title before the op. */
  title: string | null | undefined;
}

/** The history after the edits of one op, or the same array when nothing was recorded. */
export function recordRevisions(history: readonly Revision[], edits: readonly BodyEdit[], opId: string, at: string): Revision[] {
  let next: Revision[] | null = null;
  // Counted as if nothing this op drops were gone yet, so two revisions of one op never share an id.
  let before = history.length;
  const now = wallClockMs(at);
  for (const edit of edits) {
    if (edit.before === null || edit.before === edit.after) continue;
    const current: readonly Revision[] = next ?? history;
    const kept = current.filter((revision) => revision.note === edit.id);
    const last = kept[kept.length - 1];
    const recent = last !== undefined && now - wallClockMs(last.at) < REVISION_GAP_MS;
    if (recent && !kept.some((revision) => revision.body === edit.after)) continue;
    next ??= [...history];
    if (kept.length >= MAX_REVISIONS_PER_NOTE) next.splice(next.indexOf(kept[0]!), 1);
    next.push({
      id: `${opId}:${before++}`.slice(0, 100),
      note: edit.id,
      title: edit.title || "Note",
      body: edit.before,
      at,
    });
  }
  if (!next) return history as Revision[];
  let bytes = next.reduce((sum, revision) => sum + encoder.encode(revision.body).length, 0);
  while (next.length > MAX_REVISIONS || bytes > MAX_HISTORY_BYTES) {
    bytes -= encoder.encode(next.shift()!.body).length;
  }
  return next;
}
