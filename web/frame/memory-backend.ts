// A backend that keeps the vault in memory: the same submit contract as the stored one,
// for screens and tests until a vault is opened from storage.
import {
  execOp,
  isOpError,
  mergeActivity,
  OpError,
  type ActivityEntry,
  type OpCall,
  type OpResult,
  type VaultState,
} from "../core/index";
import type { SubmitAnswer, VaultBackend } from "./backend";

export const JOURNAL_SIZE = 256;

export class MemoryBackend implements VaultBackend {
  #state: VaultState;
  #activity: ActivityEntry[] = [];
  readonly #journal = new Map<string, OpResult>();
  // Calls run one at a time, in the order they came; a failed one does not block the next.
  #queue: Promise<unknown> = Promise.resolve();

  constructor(state: VaultState) {
    this.#state = state;
  }

  get state(): VaultState {
    return this.#state;
  }

  /** The last `n` activity entries about a record, newest first. */
  activity(subject: string, n = 10): ActivityEntry[] {
    return this.#activity.filter((entry) => entry.subject === subject).slice(-n).reverse();
  }

  submit(call: OpCall): Promise<SubmitAnswer> {
    const answer = this.#queue.then(() => this.#run(call));
    this.#queue = answer;
    return answer;
  }

  #run(call: OpCall): SubmitAnswer {
    try {
      const { state, result } = execOp(this.#state, call, {
        now: call.at,
        actor: call.actor,
        journal: (txId) => this.#journal.get(txId),
      });
      this.#state = state;
      if (result.activity.length > 0 && result.changes.length > 0) this.#activity = mergeActivity(this.#activity, result.activity);
      if (result.undoable) {
        this.#journal.set(result.txId, result);
        if (this.#journal.size > JOURNAL_SIZE) this.#journal.delete(this.#journal.keys().next().value as string);
      }
      return { ok: true, state, result };
    } catch (error) {
      const failure = isOpError(error)
        ? error
        : new OpError("invalid", error instanceof Error && error.message ? error.message : "Could not save");
      return { ok: false, error: failure };
    }
  }

  journal(txId: string): OpResult | undefined {
    return this.#journal.get(txId);
  }

  stepUp(_reason: string): Promise<boolean> {
    return Promise.resolve(true);
  }
}
