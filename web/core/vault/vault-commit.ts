// Committing a batch of changes into the vault document, and checking the result without
// walking every record again: only what the batch touched can have broken a rule.
import { mergeActivity, type ActivityEntry } from "../document/activity";
import { checkDocumentShape, checkRecord, isValidBodyPair, type VaultDocument, type VaultMeta } from "../document/document";
import { checkFreeMembers } from "../document/free-members";
import { checkNotebook, VaultFormatError, type Notebook } from "../document/notebook";
import { emptyNotebook, notebookChange } from "./notebook-changes";
import { recordRevisions, type BodyEdit } from "./note-revisions";
import type { VaultRecord } from "../records/records";

export interface CommitBatch {
  put: VaultRecord[];
  del: string[];
  bodies: [string, string][];
  delBodies: string[];
  activity: ActivityEntry[];
  meta?: Partial<VaultMeta>;
  values?: unknown[];
}

/** What a commit needs of the op call that produced the batch. */
export interface CommittedCall {
  opId: string;
  op: string;
  args: Record<string, unknown>;
  at: string;
}

/** A vault document with the positions of its records and bodies, so commits never scan it. */
export class IndexedDocument {
  readonly recIndex: Map<string, number>;
  readonly bodyIndex: Map<string, number>;

  constructor(readonly doc: VaultDocument, recIndex?: Map<string, number>, bodyIndex?: Map<string, number>) {
    this.recIndex = recIndex ?? new Map(doc.recs.map((rec, i) => [rec.id, i]));
    this.bodyIndex = bodyIndex ?? new Map(doc.bodies.map((pair, i) => [pair[0], i]));
  }

  body(id: string): string | null {
    const at = this.bodyIndex.get(id);
    return at === undefined ? null : this.doc.bodies[at]![1];
  }

  record(id: string): VaultRecord | undefined {
    const at = this.recIndex.get(id);
    return at === undefined ? undefined : this.doc.recs[at];
  }
}

/** Which parts of the document a commit touched. */
export interface CommitFootprint {
  records: Set<string>;
  deleted: Set<string>;
  bodies: Set<string>;
  notebook: boolean;
}

function isNotebookOp(op: string): boolean {
  return op.startsWith("zelno.") && op !== "zelno.tree.place";
}

/** Lays `put`/`del` or `bodies`/`delBodies` over an indexed list; appends what is new. */
function apply<T>(
  list: readonly T[],
  index: Map<string, number>,
  keyOf: (item: T) => string,
  put: readonly T[],
  del: readonly string[],
): { list: T[]; index: Map<string, number> } {
  const next = [...list];
  let nextIndex = index;
  let copied = false;
  for (const item of put) {
    const key = keyOf(item);
    const at = nextIndex.get(key);
    if (at !== undefined) {
      next[at] = item;
    } else {
      if (!copied) {
        nextIndex = new Map(nextIndex);
        copied = true;
      }
      nextIndex.set(key, next.length);
      next.push(item);
    }
  }
  const gone = del.filter((key) => nextIndex.has(key));
  if (gone.length === 0) return { list: next, index: nextIndex };
  const drop = new Set(gone);
  const kept = next.filter((item) => !drop.has(keyOf(item)));
  return { list: kept, index: new Map(kept.map((item, i) => [keyOf(item), i])) };
}

export function commitDocument(
  current: IndexedDocument,
  batch: CommitBatch,
  call?: CommittedCall,
): { next: IndexedDocument; footprint: CommitFootprint } {
  if (batch.values && batch.values.length > 0) throw new VaultFormatError("Unsupported local value");
  const { doc } = current;
  const recs = apply(doc.recs, current.recIndex, (rec) => rec.id, batch.put, batch.del);
  const bodies = apply(doc.bodies, current.bodyIndex, (pair) => pair[0], batch.bodies, batch.delBodies);
  const next: VaultDocument = {
    ...doc,
    recs: recs.list,
    bodies: bodies.list,
    activity: batch.activity.length > 0 ? mergeActivity(doc.activity, batch.activity) : doc.activity,
    meta: batch.meta ? { ...doc.meta, ...batch.meta } : doc.meta,
  };

  let notebookChanged = false;
  if (call) {
    let notebook: Notebook = doc.notebook ?? emptyNotebook();
    const change = isNotebookOp(call.op) ? notebookChange(call.op) : undefined;
    if (change) {
      notebook = change(notebook, call.args, {
        record: (id) => {
          const at = recs.index.get(id);
          return at === undefined ? undefined : recs.list[at];
        },
      });
      checkNotebook(notebook);
      notebookChanged = true;
    }
    const edits: BodyEdit[] = batch.bodies.map(([id, after]) => ({
      id,
      after,
      before: current.body(id),
      title: current.record(id)?.title,
    }));
    const history = recordRevisions(notebook.history, edits, call.opId, call.at);
    if (history !== notebook.history) {
      notebook = { ...notebook, history };
      notebookChanged = true;
    }
    if (notebookChanged) next.notebook = notebook;
  }

  return {
    next: new IndexedDocument(next, recs.index, bodies.index),
    footprint: {
      records: new Set(batch.put.map((rec) => rec.id)),
      deleted: new Set(batch.del),
      bodies: new Set(batch.bodies.map(([id]) => id)),
      notebook: notebookChanged,
    },
  };
}

/**
 * Accepts and rejects exactly what full validation would, given that the document before
 * the commit was valid: only records, bodies and the notebook the commit touched, and a meta
 * or prefs it brought, can break.
 */
export function validateCommitted(indexed: IndexedDocument, footprint: CommitFootprint): VaultDocument {
  const doc = indexed.doc;
  checkDocumentShape(doc);
  // Every write brings a new meta and some bring new prefs; what they carry over passed already.
  checkFreeMembers(doc.meta, doc.prefs, true);
  // In document order, so the first broken record is the one full validation names.
  const touched = [...footprint.records]
    .map((id) => indexed.recIndex.get(id))
    .filter((at): at is number => at !== undefined)
    .sort((a, b) => a - b);
  for (const at of touched) checkRecord(doc.recs[at], new Set());
  if (indexed.recIndex.size !== doc.recs.length) throw new VaultFormatError("Invalid record");

  const ids = indexed.recIndex;
  for (const id of footprint.bodies) {
    const at = indexed.bodyIndex.get(id);
    if (at !== undefined && !isValidBodyPair(doc.bodies[at], ids)) throw new VaultFormatError("Invalid body");
  }
  for (const id of footprint.deleted) {
    if (!ids.has(id) && indexed.bodyIndex.has(id)) throw new VaultFormatError("Invalid body");
  }
  if (footprint.notebook && doc.notebook !== undefined) checkNotebook(doc.notebook);
  return doc;
}
