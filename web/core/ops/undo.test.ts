import { describe, expect, it } from "vitest";
import type { VaultRecord } from "../records/records";
import { defineOp } from "./define";
import { AT, Runner } from "./test-vault";
import type { OpArgs } from "./types";

const LATER = "2026-03-14T11:00:00";
const str = (args: OpArgs, name: string) => args[name] as string;
const body = (rec: VaultRecord | undefined) => rec?.["body"] as Record<string, unknown>;

defineOp({
  name: "u.note",
  label: "Create",
  mode: "offline",
  undoable: true,
  roles: ["web", "cli"],
  exec: (ctx, args) => {
    ctx.create({ id: str(args, "id"), type: "item", slug: "n", title: str(args, "title"), body: { folder: "folder:inbox" } });
    ctx.setBody(str(args, "id"), "# Text");
    return { toast: { text: `Created ${str(args, "title")}`, undo: true }, nav: "#/notes/n" };
  },
});

const patchOp = (name: string, members: (args: OpArgs, rec: VaultRecord) => Record<string, unknown>, toast?: string) =>
  defineOp({
    name,
    label: "Edit",
    mode: "offline",
    undoable: true,
    roles: ["web", "cli"],
    exec: (ctx, args) => {
      const rec = ctx.must(str(args, "id"));
      ctx.patch(rec.id, members(args, rec));
      return toast ? { toast: { text: toast, undo: true } } : undefined;
    },
  });

patchOp("u.rename", (args) => ({ title: args["title"] }), "Renamed");
patchOp("u.move", (args, rec) => ({ body: { ...body(rec), folder: args["folder"] } }), "Moved");
patchOp("u.reminders", (args) => ({ reminders: args["reminders"] }));

defineOp({
  name: "u.delete",
  label: "Delete",
  mode: "offline",
  undoable: true,
  roles: ["web", "cli"],
  exec: (ctx, args) => ctx.remove(str(args, "id")),
});

defineOp({
  name: "u.body",
  label: "Edit",
  mode: "offline",
  undoable: true,
  roles: ["web", "cli"],
  exec: (ctx, args) => ctx.setBody(str(args, "id"), str(args, "text")),
});

describe("undo", () => {
  it("removes a created note with its body however it was edited since", () => {
    const runner = new Runner();
    const created = runner.run("u.note", { id: "note:n", title: "Draft" });
    runner.run("u.rename", { id: "note:n", title: "Renamed since" }, undefined, LATER);
    runner.run("u.body", { id: "note:n", text: "Edited since" });
    const undone = runner.run("undo", { txId: created.txId });
    expect(runner.state.get("note:n")).toBeUndefined();
    expect(runner.state.bodies.has("note:n")).toBe(false);
    expect(undone.toast).toEqual({ text: "Undone: Created Draft", undo: false });
    expect(undone.undoable).toBe(false);
    expect(undone.nav).toBe("#/notes/n");
    expect(undone.activity).toEqual([{ verb: "undid", subject: "note:n", text: "Undid Created Draft", tx: undone.txId, at: AT, actor: "sorvel@mac" }]);
  });

  it("gives a moved note its folder back and keeps the name it got since", () => {
    const runner = new Runner();
    const moved = runner.run("u.move", { id: "note:one", folder: "folder:a" });
    runner.run("u.rename", { id: "note:one", title: "New name" });
    const undone = runner.run("undo", { txId: moved.txId }, undefined, LATER);
    const rec = runner.state.get("note:one");
    expect(body(rec)["folder"]).toBe("folder:inbox");
    expect(rec).toMatchObject({ title: "New name", updated: LATER, updatedBy: "sorvel@mac" });
    expect(undone.toast?.text).toBe("Undone: Moved");
  });

  it("leaves a note moved again since where it is, and says so", () => {
    const runner = new Runner();
    const moved = runner.run("u.move", { id: "note:one", folder: "folder:a" });
    runner.run("u.move", { id: "note:one", folder: "folder:b" });
    const before = runner.state;
    const undone = runner.run("undo", { txId: moved.txId });
    expect(body(runner.state.get("note:one"))["folder"]).toBe("folder:b");
    expect(undone.changes).toEqual([]);
    expect(runner.state).toBe(before);
    expect(undone.toast?.text).toBe("Undone: Moved · 1 field changed since; kept");
  });

  it("counts every field kept", () => {
    const runner = new Runner();
    runner.run("u.reminders", { id: "todo:t", reminders: [{ key: "z", at: AT }] });
    const both = runner.run("u.reminders", { id: "todo:t", reminders: [{ key: "z", at: AT }, { key: "a", at: AT }, { key: "b", at: AT }] });
    runner.run("u.reminders", { id: "todo:t", reminders: [{ key: "z", at: AT }, { key: "a", at: LATER }, { key: "b", at: LATER }] });
    expect(runner.run("undo", { txId: both.txId }).toast?.text).toBe("Undone · 2 fields changed since; kept");
  });

  it("puts a deleted note back with its body, and redo deletes it again", () => {
    const runner = new Runner();
    const original = runner.state.get("note:one");
    const deleted = runner.run("u.delete", { id: "note:one" });
    expect(runner.state.get("note:one")).toBeUndefined();
    runner.run("undo", { txId: deleted.txId });
    expect(runner.state.get("note:one")).toEqual(original);
    expect(runner.state.bodies.get("note:one")).toBe("# One");
    const redone = runner.run("redo", { txId: deleted.txId });
    expect(redone.toast).toEqual({ text: "Redone", undo: false });
    expect(redone.activity).toEqual([]);
    expect(runner.state.get("note:one")).toBeUndefined();
    expect(runner.state.bodies.has("note:one")).toBe(false);
  });

  it("merges reminders by key: keeps entries changed since, restores removed ones at the end", () => {
    const runner = new Runner();
    runner.run("u.reminders", { id: "todo:t", reminders: [{ key: "a", at: AT }, { key: "b", at: AT }] });
    const tx = runner.run("u.reminders", { id: "todo:t", reminders: [{ key: "b", at: LATER, label: "Later" }, { key: "c", at: AT }] });
    // Since: b's label changed again, d was added.
    runner.run("u.reminders", { id: "todo:t", reminders: [{ key: "d", at: AT }, { key: "b", at: LATER, label: "Mine" }, { key: "c", at: AT }] });
    const undone = runner.run("undo", { txId: tx.txId });
    expect(runner.state.get("todo:t")?.["reminders"]).toEqual([
      { key: "d", at: AT },
      { key: "b", at: AT, label: "Mine" },
      { key: "a", at: AT },
    ]);
    expect(undone.toast?.text).toBe("Undone · 1 field changed since; kept");
  });

  it("undoes a body edit unless the text changed since", () => {
    const runner = new Runner();
    const edit = runner.run("u.body", { id: "note:one", text: "Two" });
    const edit2 = runner.run("u.body", { id: "note:one", text: "Three" });
    expect(runner.run("undo", { txId: edit.txId }).toast?.text).toBe("Undone · 1 field changed since; kept");
    runner.run("undo", { txId: edit2.txId });
    expect(runner.state.bodies.get("note:one")).toBe("Two");
  });

  it("fails when the transaction is no longer in the journal", () => {
    const runner = new Runner();
    expect(() => runner.run("undo", { txId: "tx404" })).toThrow(expect.objectContaining({ code: "not-found", message: "Undo is no longer available" }));
    expect(() => runner.run("redo", {})).toThrow("Undo is no longer available");
  });
});
