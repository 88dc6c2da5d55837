import { describe, expect, it } from "vitest";
import { bulkLabel } from "./bulk";
import { defineOp } from "./define";
import { Runner } from "./test-vault";
import type { OpArgs, OpDefinition } from "./types";

const rename = (ctx: Parameters<OpDefinition["exec"]>[0], args: OpArgs) => {
  ctx.patch(args["id"] as string, { title: args["title"] });
  return { toast: { text: "ignored", undo: true } };
};
const base = { mode: "offline", undoable: true, roles: ["web", "cli"], exec: rename } as const;

defineOp({ ...base, name: "b.rename", label: "Rename", bulk: true });
defineOp({ ...base, name: "b.edit", label: "Edit" });
defineOp({ ...base, name: "b.online", label: "Move", bulk: true, mode: "online" });
defineOp({ ...base, name: "b.webOnly", label: "Plan", bulk: true, roles: ["web"] });
defineOp({ ...base, name: "b.guarded", label: "Approve", bulk: true, protected: true });
defineOp({ ...base, name: "b.withId", label: "Add", bulk: true, ids: ["nextId"] });

const step = (op: string, id = "note:one", title = "T") => ({ op, args: { id, title } });

describe("view.bulk", () => {
  it("runs every step as one transaction with one undo", () => {
    const runner = new Runner();
    const result = runner.run("view.bulk", { steps: [step("b.rename", "note:one", "A"), step("b.rename", "todo:t", "B")], label: "Rename 2" });
    expect(result.changes.map((c) => c.id)).toEqual(["note:one", "todo:t"]);
    expect(result.toast).toEqual({ text: "Rename 2", undo: true });
    runner.run("undo", { txId: result.txId });
    expect([runner.state.get("note:one")?.title, runner.state.get("todo:t")?.title]).toEqual(["One", "Call"]);
  });

  it("lets each step see the steps before it", () => {
    const runner = new Runner();
    runner.run("view.bulk", { steps: [step("b.rename", "note:one", "A"), step("b.rename", "item:old-one", "B")], label: "x" });
    expect(runner.state.get("note:one")?.title).toBe("B");
  });

  it.each([
    ["view.bulk", [], "Nothing selected"],
    ["view.bulk", undefined, "Nothing selected"],
    ["view.bulk", Array.from({ length: 1001 }, () => step("b.rename")), "Select at most 1.000"],
    ["view.bulk", [step("b.nope")], "Unknown op b.nope"],
    ["view.bulk", [step("b.edit")], "Edit can't run on several at once"],
    ["view.bulk", [step("b.rename"), step("b.webOnly")], "Plan can't run on several at once"],
    ["view.bulk", [step("b.guarded")], "Approve can't run on several at once"],
    ["view.bulk", [step("undo")], "Undo can't run on several at once"],
    ["view.bulk", [step("view.bulk")], "Change several can't run on several at once"],
    ["view.bulk", [step("b.withId")], "b.withId needs nextId"],
    ["view.bulk", [step("b.rename"), step("b.online")], "Use view.bulkOnline"],
    ["view.bulkOnline", [step("b.rename")], "Use view.bulk"],
  ])("%s refuses %j with %s, changing nothing", (op, steps, message) => {
    const runner = new Runner();
    const before = runner.state;
    expect(() => runner.run(op, { steps, label: "x" })).toThrow(message);
    expect(runner.state).toBe(before);
  });

  it("runs online steps through view.bulkOnline", () => {
    const runner = new Runner();
    runner.run("view.bulkOnline", { steps: [step("b.rename", "note:one", "A"), step("b.online", "todo:t", "B")], label: "Move 2" });
    expect(runner.state.get("todo:t")?.title).toBe("B");
  });

  it.each([
    ["a".repeat(41), `${"a".repeat(39)}…`],
    ["a".repeat(40), "a".repeat(40)],
    ["Move\u0000 to\n\u0085 Archive", "Move to Archive"],
    [`${"😀".repeat(41)}`, `${"😀".repeat(39)}…`],
  ])("shows the label %j as %j", (label, text) => {
    expect(bulkLabel(label)).toBe(text);
  });
});
