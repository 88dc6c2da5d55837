// Before any vault-wide step: everything typed on this page is stored, or the step stops
// with a message that says what to do.
import type { DraftRegistry } from "./draft-registry";
import type { WriteGate } from "./write-gate";

export const EDIT_NOT_SAVED = "An edit could not be saved. Return to your draft.";
export const EDIT_STILL_SAVING = "An edit is still saving. Try again.";
const TICKET_ROUNDS = 10;

export interface FlushAllOptions {
  registry: DraftRegistry;
  gate: WriteGate;
  /** Saves of other unsaved work, run one after the other. */
  savers?: Iterable<() => unknown>;
  /** Moves focus out, so that editors start finishing. */
  blur?: () => void;
  /** Runs last, once every draft is stored. */
  idle?: () => unknown;
}

async function waitForTickets(gate: WriteGate): Promise<void> {
  for (let round = 0; round < TICKET_ROUNDS; round++) {
    const live = gate.live();
    if (live.length === 0) return;
    const outcomes = await Promise.all(live.map((ticket) => ticket.settled));
    if (outcomes.some((outcome) => outcome === "failed" || outcome === "refused")) throw new Error(EDIT_NOT_SAVED);
  }
  if (gate.live().length > 0) throw new Error(EDIT_STILL_SAVING);
}

/** Resolves once every edit of the page is stored; rejects with the message to show. */
export async function flushAll({ registry, gate, savers = [], blur, idle }: FlushAllOptions): Promise<void> {
  blur?.();
  for (const save of [...savers]) await save();
  await waitForTickets(gate);
  for (const draft of registry.list()) {
    while (draft.naming || draft.pending) {
      await draft.naming?.catch(() => undefined);
      await draft.pending;
    }
    if (!draft.dirty) continue;
    const held = draft.active;
    const lease = held ? draft.owner : draft.claim();
    let stored: boolean;
    try {
      stored = await draft.flush(lease, true);
    } finally {
      if (!held) draft.release(lease);
    }
    if (stored) continue;
    if (!held) {
      throw new Error(`“${draft.title}” was not saved: ${draft.error || "unknown error"}. Copy or discard its text from the unsaved notes list, then try again.`);
    }
    throw new Error(draft.error || "Note could not be saved");
  }
  await waitForTickets(gate);
  await idle?.();
}
