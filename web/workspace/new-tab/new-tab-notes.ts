// The notes a New tab page offers for a query typed into it.
import { noteTitle, type VaultRecord, type VaultState } from "../../core/index";
import { allNotes } from "../library/all-notes";

export const NEW_TAB_LIMIT = 8;

/** The shown title of each active note, lower-cased, in the order of `allNotes(state).active`. */
function searchKeys(state: VaultState): readonly string[] {
  return state.view("workspace:new-tab-keys", (s) => allNotes(s).active.map((rec) => (noteTitle(rec) || "Untitled").toLowerCase()));
}

/**
 * Up to `limit` active notes not shown in another pane whose title (or "Untitled") holds the
 * query, case aside; changed last first. The sorted list and its keys are built once per vault
 * state, so a keystroke only scans until the list is full.
 */
export function newTabNotes(state: VaultState, query: string, exclude: ReadonlySet<string>, limit = NEW_TAB_LIMIT): VaultRecord[] {
  const notes = allNotes(state).active;
  const keys = searchKeys(state);
  const wanted = query.trim().toLowerCase();
  const out: VaultRecord[] = [];
  for (let i = 0; i < notes.length && out.length < limit; i++) {
    const rec = notes[i]!;
    if (exclude.has(rec.id)) continue;
    if (wanted && !keys[i]!.includes(wanted)) continue;
    out.push(rec);
  }
  return out;
}
