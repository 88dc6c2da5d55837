import { afterEach, describe, expect, it } from "vitest";
import { rewriteCall, setItemRewrite } from "./rewrite";
import { rec, sampleState } from "./test-vault";
import { buildVaultState } from "../state/vault-state";

afterEach(() => setItemRewrite(undefined));

describe("rewriteCall", () => {
  it("replaces former ids in id arguments and id lists, and leaves other values alone", () => {
    const state = sampleState();
    const [call] = rewriteCall(state, "x.move", { id: "item:old-one", to: "folder:a", ids: ["item:old-one", "todo:t", "gone:1"], title: "item:old-one" });
    expect(call).toEqual({ op: "x.move", args: { id: "note:one", to: "folder:a", ids: ["note:one", "todo:t", "gone:1"], title: "item:old-one" } });
  });

  it.each([
    ["the first unhandled entry", [{ key: "a", handled: "2026-03-01T09:00:00" }, { key: "b" }], [{ op: "reminder.fire", args: { id: "todo:r", key: "b", at: "T" } }]],
    ["the first entry when all are handled", [{ key: "a", handled: "2026-03-01T09:00:00" }], [{ op: "reminder.fire", args: { id: "todo:r", key: "a", at: "T" } }]],
    ["nothing for an item without entries", undefined, []],
  ])("fires a todo's reminder: %s", (_name, reminders, calls) => {
    const state = buildVaultState([rec("todo:r", "item", { task: { status: "todo", done: null }, ...(reminders ? { reminders } : {}) })], [], 1);
    expect(rewriteCall(state, "reminder.fire", { todo: "todo:r", at: "T" })).toEqual(calls);
  });

  it("fires r1 of a todo that does not exist, so the fire itself reports it", () => {
    expect(rewriteCall(sampleState(), "reminder.fire", { todo: "todo:gone" })).toEqual([{ op: "reminder.fire", args: { id: "todo:gone", key: "r1" } }]);
  });

  it.each([
    ["sets the primary entry", [{ value: "a@x.si" }, { value: "b@x.si", pref: true }], " c@x.si ", [{ value: "a@x.si" }, { value: "c@x.si", pref: true }]],
    ["sets the first entry without a primary", [{ value: "a@x.si", label: "work" }], "c@x.si", [{ value: "c@x.si", label: "work" }]],
    ["adds a primary entry to an empty list", undefined, "c@x.si", [{ value: "c@x.si", pref: true }]],
    ["removes the entry for an empty value", [{ value: "a@x.si" }, { value: "b@x.si", pref: true }], "  ", [{ value: "a@x.si" }]],
  ])("turns prop.set email on a person into a contact list edit: %s", (_name, emails, value, expected) => {
    const state = buildVaultState([rec("person:p", "person", { folder: "folder:w", handle: "p", tags: [], ...(emails ? { emails } : {}) })], [], 1);
    expect(rewriteCall(state, "prop.set", { id: "person:p", key: "email", value })).toEqual([
      { op: "people.field.set", args: { id: "person:p", field: "emails", value: expected } },
    ]);
  });

  it("hands prop.set, link and unlink on a populated item to the item rewrite, and nothing else", () => {
    const state = sampleState();
    const seen: string[] = [];
    setItemRewrite((_state, call, item) => {
      seen.push(`${call.op} ${item.id}`);
      return [{ op: "todo.edit", args: { id: item.id, text: call.args["value"] } }];
    });
    expect(rewriteCall(state, "prop.set", { id: "todo:t", key: "text", value: "New" })).toEqual([{ op: "todo.edit", args: { id: "todo:t", text: "New" } }]);
    rewriteCall(state, "link", { from: "item:old-one", rel: "people", to: "person:ana" });
    expect(rewriteCall(state, "prop.set", { id: "person:ana", key: "role", value: "x" })).toEqual([
      { op: "prop.set", args: { id: "person:ana", key: "role", value: "x" } },
    ]);
    expect(rewriteCall(state, "page.rename", { id: "todo:t", title: "x" })[0]?.op).toBe("page.rename");
    expect(seen).toEqual(["prop.set todo:t", "link note:one"]);
  });
});
