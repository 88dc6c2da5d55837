// The shapes that travel between screens, the backend and the op engine.
import type { ActivityEntry } from "../document/activity";
import type { VaultRecord } from "../records/records";
import type { Change, VaultState } from "../state/vault-state";

export type { Change };

/** Who made a call: the owner ("sorvel") with a device, "rule", "manual", "import", "agent/…". */
export interface Actor {
  who: string;
  device?: string;
}

export type OpArgs = Record<string, unknown>;

/** What a screen submits. `opId` becomes the transaction id. */
export interface OpCall {
  opId: string;
  op: string;
  args: OpArgs;
  /** App clock time of the dispatch, YYYY-MM-DDTHH:MM:SS. */
  at: string;
  actor: Actor;
}

export interface OpToast {
  text: string;
  /** Offer an Undo button. */
  undo: boolean;
  /** Part of the text to emphasise. */
  name?: string;
}

/** What an op's `exec` may hand back. */
export interface ExecResult {
  toast?: OpToast;
  nav?: string;
  regenerate?: string[];
}

export interface OpResult {
  txId: string;
  op: string;
  actor: Actor;
  at: string;
  /** Record changes first, then body changes. */
  changes: Change[];
  undoable: boolean;
  activity: ActivityEntry[];
  toast?: OpToast;
  nav?: string;
  regenerate?: string[];
}

export interface ExecEnvironment {
  /** The call's `at`. */
  now: string;
  actor: Actor;
  /** Earlier undoable results by transaction id. */
  journal: (txId: string) => OpResult | undefined;
}

export type OpMode = "offline" | "online";

export type OpRole = "web" | "cli" | "agent-intake" | "import" | "wiki-intake" | "rule";

export interface OpDefinition {
  name: string;
  /** Short verb shown in toasts, refusals and step-up prompts. */
  label: string;
  mode: OpMode;
  undoable: boolean;
  bulk?: boolean;
  protected?: boolean;
  /** The call's `base` names the body of `id` it started from; the backend refuses it once stale. */
  bodyBase?: boolean;
  roles: readonly OpRole[];
  /** Arguments that get a fresh id on the dispatching side when left out. */
  ids?: readonly string[];
  exec: (ctx: OpContext, args: OpArgs) => ExecResult | void;
}

export interface PatchOptions {
  /** Stamp `updated`/`updatedBy`; on unless false. */
  stamp?: boolean;
}

/** What an op sees and writes through; every write lands in the working state at once. */
export interface OpContext {
  /** The working state, with every write of this call so far. */
  readonly state: VaultState;
  readonly env: ExecEnvironment;
  readonly call: OpCall;
  readonly actor: Actor;
  /** The actor label written into stamps and activity. */
  readonly who: string;
  readonly now: string;
  readonly today: string;
  get(id: string): VaultRecord | undefined;
  must(id: string, type?: string): VaultRecord;
  body(id: string): string | null;
  create(rec: Partial<VaultRecord> & { id: string; type: string; slug: string }): VaultRecord;
  patch(id: string, members: Record<string, unknown>, options?: PatchOptions): VaultRecord;
  remove(id: string): void;
  restore(rec: VaultRecord, body?: string | null): void;
  setBody(id: string, text: string | null): void;
  log(verb: string, subject: string, text: string): void;
  /** Runs another op inside this one, on the same context. */
  run(op: string, args: OpArgs): ExecResult | void;
  /** The net changes so far: record changes first, then bodies. */
  changes(): Change[];
}
