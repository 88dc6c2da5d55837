// Former ids for the op engine. Ops ask whether an id is taken, or who holds it now, on
// every call, often for ids that name no live record (a record about to be created). A
// vault-wide index per state would walk the whole vault after every op, so the index is
// carried from each state to the next one an op makes, and rebuilt only when some record's
// former ids change.
import { structurallyEqual } from "../records/equal";
import type { VaultRecord } from "../records/records";
import type { Change, VaultState } from "../state/vault-state";

const indexes = new WeakMap<VaultState, ReadonlyMap<string, string>>();

function build(state: VaultState): ReadonlyMap<string, string> {
  const index = new Map<string, string>();
  // The last record in document order that lists a former id holds it.
  for (const rec of state.recs.values()) {
    if (Array.isArray(rec.ids)) for (const old of rec.ids) if (typeof old === "string") index.set(old, rec.id);
  }
  return index;
}

function indexOf(state: VaultState): ReadonlyMap<string, string> {
  let index = indexes.get(state);
  if (!index) {
    index = build(state);
    indexes.set(state, index);
  }
  return index;
}

/** The record with this id, else the record that lists it as a former id. */
export function resolveRecord(state: VaultState, id: string): VaultRecord | undefined {
  const live = state.recs.get(id);
  if (live) return live;
  const holder = indexOf(state).get(id);
  return holder === undefined ? undefined : state.recs.get(holder);
}

const formerIds = (rec: VaultRecord | null) => rec?.ids ?? [];

/** Hands the index of `from` on to `to`, made from it by `changes`, when no former id moved. */
export function carryFormerIds(from: VaultState, to: VaultState, changes: readonly Change[]): void {
  const index = indexes.get(from);
  if (!index) return;
  for (const change of changes) {
    if (change.kind === "rec" && !structurallyEqual(formerIds(change.before), formerIds(change.after))) return;
  }
  indexes.set(to, index);
}
