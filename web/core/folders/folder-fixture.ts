// A small vault with both folder trees, for the folder tests.
import { folder, note, rec } from "../ops/test-vault";
import type { VaultRecord } from "../records/records";
import { buildVaultState, type VaultState } from "../state/vault-state";

const wiki = (id: string, extra: Record<string, unknown> = {}) => folder(id, { tree: "wiki", ...extra });

export function folderRecords(): VaultRecord[] {
  return [
    folder("folder:root", { title: "Vault", role: "inbox", locked: true, dir: "inbox" }),
    folder("folder:ideas", { title: "Ideas", parent: "folder:root", dir: "ideas" }),
    folder("folder:cesta", { title: "Cesta", parent: "folder:root", dir: "cesta" }),
    folder("folder:cebele", { title: "Čebele", parent: "folder:root", dir: "cebele" }),
    folder("folder:delo", { title: "Delo", parent: "folder:root", dir: "delo" }),
    folder("folder:deep", { title: "Deep", parent: "folder:ideas", dir: "deep" }),
    folder("folder:meet", { title: "Meetings", parent: "folder:root", dir: "meetings", role: "meetings", locked: true }),
    folder("folder:safe", { title: "Safe", parent: "folder:root", dir: "safe", locked: true }),
    folder("folder:bound", { title: "Roof", parent: "folder:root", dir: "roof", bind: "project:roof" }),
    wiki("folder:w-people", { title: "People", role: "people", locked: true, dir: "people" }),
    wiki("folder:w-orgs", { title: "Organizations", parent: "folder:w-people", role: "orgs", locked: true, dir: "organizations" }),
    wiki("folder:w-topics", { title: "Topics", role: "topics", dir: "topics" }),
    wiki("folder:w-projects", { title: "Projects", role: "wiki-projects", locked: true, dir: "projects" }),
    wiki("folder:w-own", { title: "Own", dir: "own" }),
    wiki("folder:w-sub", { title: "Sub", parent: "folder:w-own", dir: "sub" }),
    note("note:a", "folder:ideas", { title: "Alpha", updated: "2026-03-02T09:00:00" }),
    note("note:b", "folder:ideas", { title: "Beta", updated: "2026-03-05T09:00:00" }),
    note("note:c", "folder:ideas", { title: "Gamma", updated: "2026-03-02T09:00:00" }),
    note("note:old", "folder:ideas", { title: "Old", archived: "2026-03-03T09:00:00" }),
    note("note:d", "folder:deep", { title: "Delta" }),
    rec("todo:t", "item", { title: "Call", task: { status: "todo", done: null } }),
    rec("topic:z", "topic", { title: "Žito", folder: "folder:w-own", sources: [] }),
    rec("topic:c", "topic", { title: "Čaj", folder: "folder:w-own", sources: [] }),
    rec("topic:d", "topic", { title: "Dan", folder: "folder:w-own", sources: [] }),
    rec("project:roof", "project", { title: "Roof", folder: "folder:w-projects", tag: "roof", status: "Active" }),
    rec("person:ana", "person", { title: "Ana", folder: "folder:w-people", handle: "ana", tags: [] }),
  ];
}

export function folderState(extra: VaultRecord[] = [], replace: Record<string, Record<string, unknown>> = {}): VaultState {
  const recs = folderRecords().map((r) => (replace[r.id] ? { ...r, ...replace[r.id] } : r));
  return buildVaultState([...recs, ...extra], [], 1);
}
