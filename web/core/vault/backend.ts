// What screens submit op calls to: the contract every vault backend keeps.
import type { OpError } from "../records/op-error";
import type { OpCall, OpResult } from "../ops/types";
import type { VaultState } from "../state/vault-state";

export type SubmitAnswer = { ok: true; state: VaultState; result: OpResult } | { ok: false; error: OpError };

export interface VaultBackend {
  /** Runs the call on the backend's current state; never throws. */
  submit(call: OpCall): Promise<SubmitAnswer>;
  /** An earlier undoable result, while the backend still keeps it. */
  journal(txId: string): OpResult | undefined;
  /** Confirms a protected op; the local backend always grants it. */
  stepUp(reason: string): Promise<boolean>;
  /** Resolves once no write is running or waiting. */
  idle?(): Promise<void>;
}
