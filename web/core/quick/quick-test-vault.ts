// The quick-add tests' vault: Saturday 2026-03-14, a place tagged `home`, a project `acme`, and
// the people a line may name.
import { rec } from "../ops/test-vault";
import type { VaultRecord } from "../records/records";
import { buildVaultState, type VaultState } from "../state/vault-state";

export const TODAY = "2026-03-14";

const person = (id: string, title: string, handle: string, extra: Record<string, unknown> = {}) =>
  rec(id, "person", { title, folder: "folder:people", handle, tags: [], ...extra });

export function quickRecords(): VaultRecord[] {
  return [
    rec("place:home", "place", { title: "Home", folder: "folder:places", tag: "home" }),
    // Shares the tag but came later, so the first place keeps it.
    rec("place:cottage", "place", { title: "Cottage", folder: "folder:places", tag: "home", created: "2026-03-05T09:00:00" }),
    rec("project:acme", "project", { title: "Acme", folder: "folder:projects", tag: "acme" }),
    person("person:ana", "Ana Novak", "ana"),
    person("person:me", "Mojca Me", "mojca", { isYou: true }),
    person("person:zan", "Žan Kralj", "zk"),
    // Two people share the short name "Marko": a plain "marko" names neither.
    person("person:marko", "Marko Kos", "marko"),
    person("person:marko-h", "Marko Horvat", "mh"),
    person("person:old", "Zala Stara", "zala", { archived: "2026-03-02T09:00:00" }),
  ];
}

export function quickState(): VaultState {
  return buildVaultState(quickRecords(), [], 1);
}
