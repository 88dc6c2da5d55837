// Records whose nature keeps them from being deleted, whatever the screen.
import type { VaultRecord } from "../records/records";
import type { VaultState } from "../state/vault-state";

function facet(rec: VaultRecord, name: string): Record<string, unknown> | undefined {
  const value = rec[name];
  return value && typeof value === "object" && !Array.isArray(value) ? (value as Record<string, unknown>) : undefined;
}

/** An event that came from an outside calendar: it is changed there, not here. */
export function isOutsideEvent(rec: VaultRecord | undefined | null): boolean {
  if (!rec || rec.type !== "item") return false;
  const time = facet(rec, "time");
  return time !== undefined && time["source"] !== "kora";
}

/** Why this record can't be deleted, or null when it may be. */
export function deleteRefusal(_state: VaultState, rec: VaultRecord): string | null {
  if (isOutsideEvent(rec)) {
    return facet(rec, "task") || facet(rec, "body")
      ? "Events from Google Calendar are changed there. Remove the todo or the note on its own."
      : "Events from Google Calendar are changed there.";
  }
  if (rec.type === "person" && rec["isYou"] === true) return "This is you. It can't be deleted.";
  if (rec.type === "settings") return "Settings can't be deleted.";
  return null;
}
