// What the screens submit op calls to. One backend is active per window; dispatch reaches
// it through `activeBackend`, so the store behind it can be swapped without touching callers.
import type { OpCall, OpError, OpResult, VaultState } from "../core/index";

export type SubmitAnswer = { ok: true; state: VaultState; result: OpResult } | { ok: false; error: OpError };

export interface VaultBackend {
  /** Runs the call on the backend's current state; never throws. */
  submit(call: OpCall): Promise<SubmitAnswer>;
  /** An earlier undoable result, while the backend still keeps it. */
  journal(txId: string): OpResult | undefined;
  /** Confirms a protected op; the local backends always grant it. */
  stepUp(reason: string): Promise<boolean>;
}

let active: VaultBackend | undefined;

export function setBackend(backend: VaultBackend | undefined): void {
  active = backend;
}

export function activeBackend(): VaultBackend | undefined {
  return active;
}
