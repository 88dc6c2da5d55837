// The op context: reads and writes of one call against a working copy of the vault state.
import type { ActivityEntry } from "../document/activity";
import { structurallyEqual } from "../records/equal";
import { OpError } from "../records/op-error";
import type { VaultRecord } from "../records/records";
import { applyChanges, type Change, type VaultState } from "../state/vault-state";
import { actorLabel } from "./actor";
import type { ExecResult, OpArgs, OpCall, OpContext, ExecEnvironment, PatchOptions } from "./types";

/** Runs a named op on a context; set by the engine so sub-ops share its rules. */
export type SubOpRunner = (ctx: OpContext, op: string, args: OpArgs) => ExecResult | void;

/** An activity entry as an op logs it; the engine fills in `tx`, `at` and `actor`. */
export type LoggedEntry = Pick<ActivityEntry, "verb" | "subject" | "text">;

function withoutUndefined(rec: Record<string, unknown>): VaultRecord {
  for (const key of Object.keys(rec)) if (rec[key] === undefined) delete rec[key];
  return rec as VaultRecord;
}

export class Context implements OpContext {
  #state: VaultState;
  readonly env: ExecEnvironment;
  readonly call: OpCall;
  readonly who: string;
  readonly now: string;
  readonly today: string;
  /** Each record id's value before its first write, in order of first write. */
  readonly #firstRecs = new Map<string, VaultRecord | null>();
  readonly #firstBodies = new Map<string, string | null>();
  readonly logged: LoggedEntry[] = [];
  readonly #runSubOp: SubOpRunner;

  constructor(state: VaultState, call: OpCall, env: ExecEnvironment, runSubOp: SubOpRunner) {
    this.#state = state;
    this.env = env;
    this.call = call;
    this.who = actorLabel(env.actor);
    this.now = env.now;
    this.today = env.now.slice(0, 10);
    this.#runSubOp = runSubOp;
  }

  get state(): VaultState {
    return this.#state;
  }

  get actor() {
    return this.env.actor;
  }

  get(id: string): VaultRecord | undefined {
    return this.#state.resolve(id);
  }

  must(id: string, type?: string): VaultRecord {
    const rec = typeof id === "string" ? this.#state.resolve(id) : undefined;
    if (!rec || (type !== undefined && rec.type !== type)) throw new OpError("not-found", `${type ?? "Record"} not found`);
    return rec;
  }

  body(id: string): string | null {
    const key = this.#state.resolve(id)?.id ?? id;
    return this.#state.bodies.get(key) ?? null;
  }

  create(rec: Partial<VaultRecord> & { id: string; type: string; slug: string }): VaultRecord {
    if (this.#state.resolve(rec.id)) throw new OpError("invalid", `${rec.id} already exists`);
    const stored = withoutUndefined({
      aliases: [],
      archived: null,
      ...rec,
      created: this.now,
      updated: this.now,
      createdBy: this.who,
      updatedBy: this.who,
    });
    this.#writeRec(stored.id, stored);
    return stored;
  }

  patch(id: string, members: Record<string, unknown>, options?: PatchOptions): VaultRecord {
    const old = this.must(id);
    const next: Record<string, unknown> = { ...old, ...members };
    if (options?.stamp !== false) {
      next["updated"] = this.now;
      next["updatedBy"] = this.who;
    }
    // The id and type of a record never change through a patch.
    next["id"] = old.id;
    next["type"] = old.type;
    const rec = withoutUndefined(next);
    this.#writeRec(old.id, rec);
    return rec;
  }

  remove(id: string): void {
    const rec = this.must(id);
    this.#writeRec(rec.id, null);
    if (this.#state.bodies.has(rec.id)) this.#writeBody(rec.id, null);
  }

  restore(rec: VaultRecord, body?: string | null): void {
    this.#writeRec(rec.id, rec);
    if (typeof body === "string") this.#writeBody(rec.id, body);
  }

  setBody(id: string, text: string | null): void {
    if ((this.#state.bodies.get(id) ?? null) === text) return;
    this.#writeBody(id, text);
  }

  log(verb: string, subject: string, text: string): void {
    this.logged.push({ verb, subject, text });
  }

  run(op: string, args: OpArgs): ExecResult | void {
    return this.#runSubOp(this, op, args);
  }

  changes(): Change[] {
    const out: Change[] = [];
    for (const [id, before] of this.#firstRecs) {
      const after = this.#state.recs.get(id) ?? null;
      if (!structurallyEqual(before, after)) out.push({ kind: "rec", id, before, after });
    }
    for (const [id, before] of this.#firstBodies) {
      const after = this.#state.bodies.get(id) ?? null;
      if (before !== after) out.push({ kind: "body", id, before, after });
    }
    return out;
  }

  #writeRec(id: string, after: VaultRecord | null): void {
    const before = this.#state.recs.get(id) ?? null;
    if (!this.#firstRecs.has(id)) this.#firstRecs.set(id, before);
    this.#apply({ kind: "rec", id, before, after });
  }

  #writeBody(id: string, after: string | null): void {
    const before = this.#state.bodies.get(id) ?? null;
    if (!this.#firstBodies.has(id)) this.#firstBodies.set(id, before);
    this.#apply({ kind: "body", id, before, after });
  }

  #apply(change: Change): void {
    this.#state = applyChanges(this.#state, [change], this.#state.rev);
  }
}
