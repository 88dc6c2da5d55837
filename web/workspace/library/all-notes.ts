// The notes the interim library lists: the active ones, then the archived ones.
import { hasBody, type VaultRecord, type VaultState } from "../../core/index";

export interface AllNotes {
  active: readonly VaultRecord[];
  archived: readonly VaultRecord[];
}

/** Changed last first; the id settles equal stamps so the order never flickers. */
export function byUpdate(a: VaultRecord, b: VaultRecord): number {
  if (a.updated !== b.updated) return a.updated < b.updated ? 1 : -1;
  return a.id < b.id ? -1 : a.id > b.id ? 1 : 0;
}

function collect(state: VaultState): AllNotes {
  const active: VaultRecord[] = [];
  const archived: VaultRecord[] = [];
  for (const rec of state.itemsWithFacet("body")) {
    if (!hasBody(rec)) continue;
    (rec.archived ? archived : active).push(rec);
  }
  return { active: active.sort(byUpdate), archived: archived.sort(byUpdate) };
}

/** Every note, each list changed last first; computed once per vault state. */
export function allNotes(state: VaultState): AllNotes {
  return state.view("workspace:all-notes", collect);
}
