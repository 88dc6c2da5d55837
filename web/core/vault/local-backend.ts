// The local vault backend: one per unlocked window. It holds the decrypted document and its
// vault state, runs ops one at a time, and writes every committed change through `persist`.
import type { ActivityEntry } from "../document/activity";
import type { VaultDocument } from "../document/document";
import { contentHash } from "../records/hash";
import { isOpError, OpError } from "../records/op-error";
import { opDef } from "../ops/define";
import { execOp } from "../ops/exec";
import type { OpCall, OpResult } from "../ops/types";
import type { Prefs } from "../document/prefs";
import { buildVaultState, emptyVaultState, type VaultState } from "../state/vault-state";
import {
  commitDocument,
  IndexedDocument,
  validateCommitted,
  type CommitBatch,
  type CommitFootprint,
  type CommittedCall,
} from "./vault-commit";
import type { SubmitAnswer, VaultBackend } from "./backend";
import { SerialQueue } from "./serial-queue";
import { documentsDiffer } from "./documents-differ";
import { LOCKED_MESSAGE, type PersistStep, type Reloaded } from "./sealed-session";

export { LOCKED_MESSAGE };

export const JOURNAL_SIZE = 256;
export const CONFLICT_MESSAGE = "This note changed while you were editing. Your draft is still available.";
export const UNAVAILABLE_MESSAGE = "This action is unavailable in this local app";
export const CHANNEL_NAME = "zelno-encrypted";

/** Writes across windows: a shared lock, the stored vault when another window changed it, and a notice. */
export interface Coordination {
  /** Runs `work` holding the app's exclusive vault-write lock. */
  run<T>(work: () => Promise<T>): Promise<T>;
  /**
   * The stored document, loaded and validated, when another window changed it since this one
   * last read or wrote it; else null.
   */
  load(): Promise<Reloaded | null>;
  /** Tells the other windows that this one wrote the vault. */
  changed(): void | Promise<void>;
}

export interface LocalBackendOptions {
  /**
   * The unlocked document. The backend keeps it as its own: the caller hands it over and never
   * changes it afterwards (copying a large vault would double the unlock time).
   */
  document: VaultDocument;
  /**
   * Seals the document and writes it by compare-and-swap; throws when it was not stored.
   * `step` is what changed, for a sealer that keeps its own copy of the document.
   */
  persist: (document: VaultDocument, step: PersistStep) => Promise<void>;
  /** Told of every new document, and whether it came from another window. */
  onDocument?: (document: VaultDocument, fromOtherWindow: boolean) => void;
  coordination?: Coordination | null;
}

export interface ReloadEvent {
  kind: "reload";
  state: VaultState;
}

export interface ChannelStatus {
  online: true;
  pending: 0;
  locked: false;
  channel: typeof CHANNEL_NAME;
}

function toOpError(error: unknown): OpError {
  if (isOpError(error)) return error;
  const message = error instanceof Error ? error.message : typeof error === "string" ? error : "";
  return new OpError("invalid", message || "Could not save");
}

function locked(): OpError {
  return new OpError("locked", LOCKED_MESSAGE);
}

function unavailable(): Promise<never> {
  return Promise.reject(new OpError("forbidden", UNAVAILABLE_MESSAGE));
}

function json(value: unknown): string {
  return JSON.stringify(value) ?? "";
}

function aboutSubject(entries: readonly ActivityEntry[], subject: string, n: number): ActivityEntry[] {
  const found: ActivityEntry[] = [];
  for (let i = entries.length - 1; i >= 0 && found.length < n; i--) {
    if (entries[i]!.subject === subject) found.push(entries[i]!);
  }
  return found;
}

function batchOf(result: OpResult, state: VaultState, previous: VaultDocument): CommitBatch {
  const batch: CommitBatch = { put: [], del: [], bodies: [], delBodies: [], activity: result.activity };
  for (const change of result.changes) {
    if (change.kind === "rec") {
      if (change.after) batch.put.push(change.after);
      else batch.del.push(change.id);
    } else if (change.after !== null) {
      batch.bodies.push([change.id, change.after]);
    } else {
      batch.delBodies.push(change.id);
    }
  }
  batch.meta = { rev: state.rev, writes: (previous.meta.writes ?? 0) + 1 };
  return batch;
}

export class LocalBackend implements VaultBackend {
  readonly #options: LocalBackendOptions;
  readonly #queue = new SerialQueue();
  readonly #journal = new Map<string, OpResult>();
  readonly #listeners = new Set<(event: ReloadEvent) => void>();
  #current: IndexedDocument;
  #state: VaultState;
  #closed = false;
  /** Why the last write failed, until a later one succeeds. */
  #unsaved: unknown = null;

  constructor(options: LocalBackendOptions) {
    this.#options = options;
    this.#current = new IndexedDocument(options.document);
    this.#state = this.#build(this.#current.doc);
  }

  #build(doc: VaultDocument): VaultState {
    return buildVaultState(doc.recs, doc.bodies, doc.meta.rev ?? 0);
  }

  get state(): VaultState {
    return this.#state;
  }

  /** The document while open; a closed backend gives nothing of it away. */
  #doc(): VaultDocument {
    if (this.#closed) throw locked();
    return this.#current.doc;
  }

  init(): { state: VaultState; activityCount: number } {
    this.#doc();
    return { state: this.#state, activityCount: this.#current.doc.activity.length };
  }

  /** Runs one op call; never throws. */
  submit(call: OpCall): Promise<SubmitAnswer> {
    return this.#queue
      .run(() => this.#coordinated(() => this.#submit(call)))
      .catch((error: unknown) => ({ ok: false as const, error: toOpError(error) }));
  }

  async #submit(call: OpCall): Promise<SubmitAnswer> {
    const state = this.#state;
    if (opDef(call.op)?.bodyBase && call.args && typeof call.args["base"] === "string") {
      const target = typeof call.args["id"] === "string" ? state.resolve(call.args["id"]) : undefined;
      const current = target ? state.bodyOf(target.id) : "";
      if (call.args["base"] !== contentHash(current)) throw new OpError("conflict", CONFLICT_MESSAGE);
    }
    const { state: next, result } = execOp(state, call, {
      now: call.at,
      actor: call.actor,
      journal: (txId) => this.#journal.get(txId),
    });
    if (result.changes.length > 0 || call.op.startsWith("zelno.")) {
      await this.#commit(batchOf(result, next, this.#current.doc), call);
    }
    this.#state = next;
    if (result.undoable) {
      this.#journal.set(result.txId, result);
      if (this.#journal.size > JOURNAL_SIZE) this.#journal.delete(this.#journal.keys().next().value!);
    }
    return { ok: true, state: next, result };
  }

  async #commit(batch: CommitBatch, call?: CommittedCall): Promise<void> {
    const { next, footprint } = commitDocument(this.#current, batch, call);
    await this.#persist(next, footprint, { kind: "commit", batch, call });
  }

  /** Validates, writes, and only then makes the new document current. */
  async #persist(next: IndexedDocument, footprint: CommitFootprint, step: PersistStep): Promise<void> {
    if (this.#closed) throw locked();
    validateCommitted(next, footprint);
    try {
      await this.#options.persist(next.doc, step);
    } catch (error) {
      this.#unsaved = error;
      throw error;
    }
    this.#unsaved = null;
    this.#current = next;
    this.#options.onDocument?.(next.doc, false);
    try {
      await this.#options.coordination?.changed();
    } catch {
      // Other windows also find out on their next write; a lost notice costs nothing.
    }
  }

  /** Runs work under the cross-window lock, first taking in what another window wrote. */
  async #coordinated<T>(work: () => Promise<T>): Promise<T> {
    if (this.#closed) throw locked();
    const coordination = this.#options.coordination;
    if (!coordination) return work();
    return coordination.run(async () => {
      const stored = await coordination.load();
      if (this.#closed) throw locked();
      if (stored) this.#adopt(stored.document, stored.differs);
      return work();
    });
  }

  #adopt(stored: VaultDocument, known?: boolean): void {
    const previous = this.#current.doc;
    // A freshly unsealed document that nobody else holds.
    this.#current = new IndexedDocument(stored);
    this.#options.onDocument?.(this.#current.doc, true);
    if (!(known ?? documentsDiffer(previous, stored))) return;
    this.#state = this.#build(this.#current.doc);
    for (const listener of this.#listeners) listener({ kind: "reload", state: this.#state });
  }

  loadBody(id: string): string {
    this.#doc();
    const rec = this.#state.resolve(id);
    return rec ? this.#state.bodyOf(rec.id) : "";
  }

  /** The last ten activity entries about a record, newest first. */
  activity(subject: string): ActivityEntry[] {
    return aboutSubject(this.#doc().activity, subject, 10);
  }

  async stepUp(_reason: string): Promise<boolean> {
    return true;
  }

  journal(txId: string): OpResult | undefined {
    return this.#journal.get(txId);
  }

  onRemote(listener: (event: ReloadEvent) => void): () => void {
    this.#listeners.add(listener);
    return () => this.#listeners.delete(listener);
  }

  snapshot(): VaultDocument {
    return structuredClone(this.#doc());
  }

  prefs(): Prefs {
    return structuredClone(this.#doc().prefs);
  }

  /** Saves the keys that differ between `base` and `next`, so other windows' changes to other keys survive. */
  savePrefs(next: Prefs, base: Prefs): Promise<void> {
    return this.#queue.run(() =>
      this.#coordinated(async () => {
        const doc = this.#current.doc;
        let prefs: Prefs;
        if (this.#options.coordination) {
          prefs = { ...doc.prefs };
          for (const key of new Set([...Object.keys(base), ...Object.keys(next)])) {
            if (json(base[key]) === json(next[key])) continue;
            if (next[key] === undefined) delete prefs[key];
            else prefs[key] = next[key];
          }
        } else {
          prefs = { ...next };
        }
        const updated = new IndexedDocument({ ...doc, prefs }, this.#current.recIndex, this.#current.bodyIndex);
        await this.#persist(updated, { records: new Set(), deleted: new Set(), bodies: new Set(), notebook: false }, { kind: "prefs", prefs });
      }),
    );
  }

  refresh(): Promise<void> {
    return this.#queue.run(() => this.#coordinated(async () => undefined));
  }

  idle(): Promise<void> {
    return this.#queue.idle();
  }

  /**
   * Waits for every queued write, then fails when the last write that reached storage failed:
   * what it carried is not stored, so nothing that would drop it may go ahead.
   */
  async flush(): Promise<void> {
    await this.#queue.idle();
    if (this.#unsaved !== null) throw toOpError(this.#unsaved);
  }

  close(): void {
    this.#closed = true;
    this.#journal.clear();
    this.#state = emptyVaultState();
  }

  get closed(): boolean {
    return this.#closed;
  }

  /** The storage channel: the same document through the calls other stores answer. */
  readonly channel = {
    name: CHANNEL_NAME,
    status: (): ChannelStatus => ({ online: true, pending: 0, locked: false, channel: CHANNEL_NAME }),
    load: async () => {
      const doc = this.#doc();
      return structuredClone({ recs: doc.recs, bodies: doc.bodies, meta: doc.meta });
    },
    commit: (batch: CommitBatch) =>
      this.#queue.run(() => this.#coordinated(() => this.#commit(batch))),
    setMeta: (members: Record<string, unknown>) =>
      this.#queue.run(() => this.#coordinated(() => this.#commit({ put: [], del: [], bodies: [], delBodies: [], activity: [], meta: members }))),
    getMeta: async () => structuredClone(this.#doc().meta),
    activityFor: async (subject: string, n: number) => structuredClone(aboutSubject(this.#doc().activity, subject, n)),
    allActivity: async () => structuredClone(this.#doc().activity),
    clear: unavailable,
    putValue: unavailable,
    exportAll: unavailable,
    getValue: async (_key: string): Promise<undefined> => undefined,
    media: {
      put: unavailable,
      drop: unavailable,
      get: async (_id: string): Promise<undefined> => undefined,
      list: async (): Promise<never[]> => [],
    },
  };
}

export function createLocalBackend(options: LocalBackendOptions): LocalBackend {
  return new LocalBackend(options);
}
