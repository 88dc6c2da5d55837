// A small notes vault for the page ops' tests: a new vault's folders and a few notes.
import { defaultDocument } from "../../document/default-document";
import type { VaultRecord } from "../../records/records";
import { buildVaultState, type VaultState } from "../../state/vault-state";
import { folder, note, rec } from "../test-vault";

export const VAULT = "folder:notes-inbox";

export const PLAN_TEXT = "# Plan\n\nSteps\n# Plan\n";

export function pageRecords(): VaultRecord[] {
  return [
    ...defaultDocument().recs,
    folder("folder:work", { title: "Work", parent: VAULT, dir: "work" }),
    folder("folder:home", { title: "Home", parent: VAULT, dir: "home" }),
    note("note:plan", "folder:work", { title: "Plan", slug: "plan" }),
    note("note:day", VAULT, { title: "Friday 13 March", slug: "friday", body: { folder: VAULT, date: "2026-03-13" } }),
    rec("event:g", "item", {
      title: "Standup",
      time: { start: "2026-03-14T09:00:00", end: "2026-03-14T09:15:00", allDay: false, source: "google" },
      body: { folder: VAULT },
    }),
    rec("todo:t", "item", { title: "Call", task: { status: "todo", done: null } }),
  ];
}

export function pageState(extra: VaultRecord[] = [], bodies: [string, string][] = []): VaultState {
  return buildVaultState([...pageRecords(), ...extra], [["note:plan", PLAN_TEXT], ["event:g", "# Standup\n\n"], ...bodies], 1);
}
