// Items for the todo tests: Saturday 2026-03-14 10:00, a place tagged home, a project acme
// and a person Ana Novak (ana).
import type { VaultRecord } from "../records/records";
import { buildVaultState, type VaultState } from "../state/vault-state";
import { folder, rec } from "../ops/test-vault";

export const NOW = "2026-03-14T10:00:00";
export const TODAY = "2026-03-14";

export const todo = (id: string, title: string, task: Record<string, unknown> = {}, extra: Record<string, unknown> = {}) =>
  rec(id, "item", { title, task: { status: "todo", done: null, ...task }, ...extra });

export const timeAt = (start: string, end: string, extra: Record<string, unknown> = {}) => ({
  time: { start, end, allDay: false, source: "kora", ...extra },
});

export function todoState(...items: VaultRecord[]): VaultState {
  return buildVaultState(
    [
      folder("folder:inbox", { role: "inbox" }),
      folder("folder:w", { tree: "wiki" }),
      rec("place:home", "place", { title: "Home", folder: "folder:w", tag: "home" }),
      rec("project:acme", "project", { title: "Acme", folder: "folder:w", tag: "acme", status: "Active" }),
      rec("person:ana", "person", { title: "Ana Novak", folder: "folder:w", handle: "ana", tags: [] }),
      ...items,
    ],
    [],
    1,
  );
}
