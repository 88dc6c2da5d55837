// A small vault and an op runner with a journal, for the engine's tests.
import type { VaultRecord } from "../records/records";
import { buildVaultState, type VaultState } from "../state/vault-state";
import { execOp } from "./exec";
import { registerCoreOps } from "./register";
import type { Actor, OpArgs, OpResult } from "./types";

// The core's ops, as the app registers them at start-up.
registerCoreOps();

export const AT = "2026-03-14T10:00:00";
export const OWNER: Actor = { who: "sorvel", device: "mac" };

export function rec(id: string, type: string, extra: Record<string, unknown> = {}): VaultRecord {
  return {
    id,
    type,
    slug: id.split(":")[1] as string,
    title: id,
    aliases: [],
    archived: null,
    created: "2026-03-01T09:00:00",
    createdBy: "manual",
    updated: "2026-03-01T09:00:00",
    updatedBy: "manual",
    ...extra,
  };
}

export const folder = (id: string, extra: Record<string, unknown> = {}) =>
  rec(id, "folder", { tree: "notes", parent: null, dir: id.split(":")[1], locked: false, ...extra });

export const note = (id: string, folderId: string, extra: Record<string, unknown> = {}) =>
  rec(id, "item", { body: { folder: folderId }, ...extra });

export function sampleState(): VaultState {
  return buildVaultState(
    [
      folder("folder:inbox", { role: "inbox" }),
      folder("folder:a"),
      folder("folder:b"),
      folder("folder:w", { tree: "wiki" }),
      note("note:one", "folder:inbox", { title: "One", ids: ["item:old-one"] }),
      rec("todo:t", "item", { title: "Call", task: { status: "todo", done: null } }),
      rec("person:ana", "person", { folder: "folder:w", handle: "ana", tags: [] }),
      rec("topic:w", "topic", { folder: "folder:w", sources: [] }),
    ],
    [["note:one", "# One"], ["topic:w", "Wiki text"]],
    7,
  );
}

/** Runs calls one after another, keeping undoable results in a journal as the backend does. */
export class Runner {
  state: VaultState;
  readonly journal = new Map<string, OpResult>();
  #count = 0;

  constructor(state: VaultState = sampleState()) {
    this.state = state;
  }

  run(op: string, args: OpArgs = {}, actor: Actor = OWNER, at = AT): OpResult {
    const call = { opId: `tx${++this.#count}`, op, args, at, actor };
    const { state, result } = execOp(this.state, call, { now: at, actor, journal: (id) => this.journal.get(id) });
    this.state = state;
    if (result.undoable) this.journal.set(result.txId, result);
    return result;
  }
}
