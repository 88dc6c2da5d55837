// Coordination of vault writes between windows: one shared lock, and a reload of whatever
// another window stored since this one last read or wrote.
import type { Coordination } from "./local-backend";
import type { SealedSession } from "./sealed-session";

export const VAULT_WRITE_LOCK = "zelno-notes-vault-write";

/** The part of the Web Locks API we use. */
export interface LockRequester {
  request<T>(name: string, options: { mode: "exclusive" }, work: () => Promise<T>): Promise<T>;
}

export function lockCoordination(
  session: SealedSession,
  locks: LockRequester,
  notify: () => void | Promise<void> = () => undefined,
): Coordination {
  return {
    run: (work) => locks.request(VAULT_WRITE_LOCK, { mode: "exclusive" }, work),
    load: () => session.reload(),
    changed: notify,
  };
}
