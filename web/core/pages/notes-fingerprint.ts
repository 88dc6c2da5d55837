// A text that changes whenever a folder, a note or a note's text changes; an import reviewed
// against one fingerprint runs only while the vault still has it.
import type { VaultState } from "../state/vault-state";
import { hasBody } from "./pages";

export function notesFingerprint(state: VaultState): string {
  const rows: [string, string, string][] = [];
  for (const rec of state.recordsOfType("folder")) rows.push([rec.id, JSON.stringify(rec), state.bodies.get(rec.id) ?? ""]);
  for (const rec of state.recordsOfType("item")) {
    if (hasBody(rec)) rows.push([rec.id, JSON.stringify(rec), state.bodies.get(rec.id) ?? ""]);
  }
  rows.sort((a, b) => (a[0] < b[0] ? -1 : a[0] > b[0] ? 1 : 0));
  return JSON.stringify(rows);
}
