import { describe, expect, it } from "vitest";
import { applyChanges, buildVaultState, type Change } from "../state/vault-state";
import { carryFormerIds, resolveRecord } from "./former-ids";
import { rec } from "./test-vault";

const a = rec("note:a", "item", { ids: ["note:x", "note:live"] });
const b = rec("note:b", "item", { ids: ["note:x"] });
const live = rec("note:live", "item");

describe("former ids", () => {
  it("resolves as the vault state does: live ids first, the last holder in document order", () => {
    const state = buildVaultState([a, b, live], [], 1);
    for (const id of ["note:a", "note:x", "note:live", "note:none"]) expect(resolveRecord(state, id)).toBe(state.resolve(id));
  });

  it.each<[string, Change]>([
    ["a change that keeps every former id", { kind: "rec", id: "note:live", before: live, after: { ...live, title: "T" } }],
    ["a record that gains a former id", { kind: "rec", id: "note:live", before: live, after: { ...live, ids: ["note:y"] } }],
    ["a holder that is removed", { kind: "rec", id: "note:b", before: b, after: null }],
    ["a new holder", { kind: "rec", id: "note:c", before: null, after: rec("note:c", "item", { ids: ["note:x"] }) }],
  ])("stays right after %s", (_name, change) => {
    const state = buildVaultState([a, b, live], [], 1);
    resolveRecord(state, "note:x");
    const next = applyChanges(state, [change]);
    carryFormerIds(state, next, [change]);
    for (const id of ["note:x", "note:y", "note:live", "note:none"]) expect(resolveRecord(next, id)?.id).toBe(next.resolve(id)?.id);
  });
});
