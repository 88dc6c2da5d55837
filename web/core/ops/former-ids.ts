// Former ids for the op engine. Ops ask whether an id is taken, or who holds it now, on
// every call, often for ids that name no live record (a record about to be created). The
// vault state answers from its index of former ids, which each new state takes over from
// the one it came from and updates with the records that changed.
import type { VaultRecord } from "../records/records";
import type { Change, VaultState } from "../state/vault-state";

/** The record with this id, else the last record in document order that lists it as a former id. */
export function resolveRecord(state: VaultState, id: string): VaultRecord | undefined {
  return state.resolve(id);
}

/** Nothing left to do: `applyChanges` carries the index itself. Kept until its callers drop it. */
export function carryFormerIds(_from: VaultState, _to: VaultState, _changes: readonly Change[]): void {}
