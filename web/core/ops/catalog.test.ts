import { describe, expect, it } from "vitest";
import "./test-vault";
import { defineOp, opDef } from "./define";

describe("op catalog", () => {
  it.each([
    ["undo", "Undo", "offline", false, undefined, undefined, ["web", "cli"], undefined],
    ["redo", "Redo", "offline", false, undefined, undefined, ["web", "cli"], undefined],
    ["view.bulk", "Change several", "offline", true, undefined, undefined, ["web", "cli"], undefined],
    ["view.bulkOnline", "Change several", "online", true, undefined, undefined, ["web", "cli"], undefined],
    ["proposal.create", "Propose", "offline", true, undefined, undefined, ["web", "cli", "agent-intake", "import"], ["id"]],
    ["proposal.classify", "Classify", "offline", true, undefined, undefined, ["web", "cli"], undefined],
    ["proposal.approve", "Approve", "online", true, undefined, true, ["web", "cli"], undefined],
    ["proposal.reject", "Reject", "offline", true, undefined, undefined, ["web", "cli"], undefined],
    ["settings.set", "Change settings", "online", true, undefined, true, ["web", "cli"], undefined],
    ["manual.apply", "Edited outside Kora", "online", false, undefined, undefined, ["rule"], undefined],
    ["agent.apply", "Agent change", "online", true, undefined, undefined, ["agent-intake", "wiki-intake"], undefined],
  ])("defines %s as %s", (name, label, mode, undoable, bulk, guarded, roles, ids) => {
    const def = opDef(name);
    expect(def).toMatchObject({ name, label, mode, undoable, roles });
    expect([def?.bulk, def?.protected, def?.ids]).toEqual([bulk, guarded, ids]);
  });

  it("refuses a second definition of a name", () => {
    expect(() => defineOp({ ...(opDef("undo") as NonNullable<ReturnType<typeof opDef>>) })).toThrow("op undo defined twice");
  });

  it("refuses the ops of other editions", () => {
    const ctx = {} as Parameters<NonNullable<ReturnType<typeof opDef>>["exec"]>[0];
    expect(() => opDef("settings.set")?.exec(ctx, {})).toThrow(expect.objectContaining({ code: "forbidden", message: "settings.set isn't available in Orlu Notes" }));
  });
});
