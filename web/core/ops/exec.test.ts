import { describe, expect, it } from "vitest";
import { OpError } from "../records/op-error";
import type { VaultRecord } from "../records/records";
import { defineOp } from "./define";
import { AT, OWNER, Runner } from "./test-vault";
import type { Actor, OpArgs, OpContext } from "./types";

const str = (args: OpArgs, name: string) => args[name] as string;

defineOp({
  name: "t.rename",
  label: "Rename",
  mode: "offline",
  undoable: true,
  roles: ["web", "cli"],
  exec: (ctx, args) => {
    const rec = ctx.patch(str(args, "id"), { title: args["title"] });
    ctx.log("renamed", rec.id, `Renamed to ${String(args["title"])}`);
    return { toast: { text: `Renamed ${String(args["title"])}`, undo: true, name: String(args["title"]) } };
  },
});

defineOp({
  name: "t.roundtrip",
  label: "Edit",
  mode: "offline",
  undoable: true,
  roles: ["web", "cli"],
  exec: (ctx, args) => {
    const old = ctx.must(str(args, "id"));
    ctx.patch(old.id, { title: "Changed", extra: 1 });
    ctx.setBody(old.id, "changed");
    ctx.patch(old.id, { title: old.title, extra: undefined, updated: old.updated, updatedBy: old.updatedBy }, { stamp: false });
    ctx.setBody(old.id, ctx.state.bodies.get("note:one") === "changed" ? "# One" : "x");
    return { toast: { text: "Nothing", undo: true } };
  },
});

defineOp({
  name: "t.create",
  label: "Create",
  mode: "offline",
  undoable: true,
  roles: ["web", "cli"],
  ids: ["id"],
  exec: (ctx, args) => {
    const { body, ...members } = args as OpArgs & { id: string; slug?: string };
    const created = ctx.create({ type: "item", slug: members.slug ?? "new", ...members });
    if (typeof body === "string") ctx.setBody(created.id, body);
    ctx.log("created", created.id, "Created");
    return { toast: { text: "Created", undo: true }, nav: `#/notes/${created.slug}` };
  },
});

defineOp({
  name: "t.person",
  label: "Create",
  mode: "offline",
  undoable: true,
  roles: ["web"],
  exec: (ctx, args) => {
    ctx.create({ id: str(args, "id"), type: "person", slug: "p", folder: "folder:w", handle: "p", tags: [], ...(args["extra"] as object) });
    if (typeof args["body"] === "string") ctx.setBody(str(args, "id"), args["body"]);
  },
});

defineOp({
  name: "t.body",
  label: "Edit",
  mode: "offline",
  undoable: true,
  roles: ["web", "cli", "wiki-intake", "agent-intake"],
  exec: (ctx, args) => ctx.setBody(str(args, "id"), str(args, "text")),
});

defineOp({
  name: "t.throws",
  label: "Break",
  mode: "offline",
  undoable: true,
  roles: ["web"],
  exec: (ctx) => {
    ctx.patch("note:one", { title: "Half done" });
    throw new TypeError("boom");
  },
});

defineOp({
  name: "t.sub",
  label: "Twice",
  mode: "offline",
  undoable: true,
  roles: ["web"],
  exec: (ctx: OpContext, args) => {
    ctx.run("t.rename", { id: args["id"], title: "First" });
    return ctx.run("t.rename", { id: args["id"], title: "Second" }) ?? undefined;
  },
});

defineOp({
  name: "t.pair",
  label: "Create",
  mode: "offline",
  undoable: true,
  roles: ["web"],
  exec: (ctx) => {
    ctx.create({ id: "person:p", type: "person", slug: "p", folder: "folder:w", handle: "p", tags: [], note: "EMŠO 0101990500003" });
    ctx.create({ id: "note:bare", type: "item", slug: "bare", title: "Bare" });
  },
});

describe("execOp", () => {
  it("runs an op: changes with exact before and after, stamps, activity and toast", () => {
    const runner = new Runner();
    const before = runner.state;
    const result = runner.run("t.rename", { id: "note:one", title: "Uno" });
    expect(runner.state).not.toBe(before);
    expect(runner.state.rev).toBe(8);
    expect(result).toMatchObject({ txId: "tx1", op: "t.rename", actor: OWNER, at: AT, undoable: true });
    expect(result.changes).toEqual([
      { kind: "rec", id: "note:one", before: before.get("note:one"), after: { ...before.get("note:one"), title: "Uno", updated: AT, updatedBy: "sorvel@mac" } },
    ]);
    expect(result.activity).toEqual([{ verb: "renamed", subject: "note:one", text: "Renamed to Uno", tx: "tx1", at: AT, actor: "sorvel@mac" }]);
    expect(result.toast).toEqual({ text: "Renamed Uno", undo: true, name: "Uno" });
    expect(before.get("note:one")?.title).toBe("One");
  });

  it("gives back the same state object, with nothing to undo, when an op ends where it started", () => {
    const runner = new Runner();
    const before = runner.state;
    const result = runner.run("t.roundtrip", { id: "note:one" });
    expect(result.changes).toEqual([]);
    expect(result.undoable).toBe(false);
    expect(result.toast).toEqual({ text: "Nothing", undo: false });
    expect(runner.state).toBe(before);
  });

  it.each([
    [{ id: "note:bare", title: "Bare" }, "note:bare needs a body, task, time or reminder; remove it with item.delete", undefined],
    [{ id: "note:x", title: "  ", body: { folder: "folder:inbox" } }, "An item needs a title", "title"],
    [
      { id: "event:x", title: "Both", time: { start: AT, end: AT, allDay: false, source: "kora" }, task: { status: "todo", done: null, day: "2026-03-14" } },
      "event:x has a time, so its task can't also hold a day",
      "day",
    ],
  ])("refuses an item that breaks the item rules and leaves the vault untouched (%#)", (args, message, field) => {
    const runner = new Runner();
    const before = runner.state;
    expect(() => runner.run("t.create", args)).toThrow(expect.objectContaining({ name: "OpError", code: "invalid", message, field }));
    expect(runner.state).toBe(before);
    expect(before.get(String(args.id))).toBeUndefined();
  });

  it("accepts an item whose only facet is a reminder", () => {
    const runner = new Runner();
    runner.run("t.create", { id: "item:r", title: "Remind", reminders: [{ key: "r1", at: AT }] });
    expect(runner.state.get("item:r")).toMatchObject({ createdBy: "sorvel@mac", created: AT, aliases: [], archived: null });
  });

  it.each([
    ["nope", {}, "Unknown op nope"],
    ["t.rename", [1], "Op arguments must be an object"],
    ["t.rename", "id", "Op arguments must be an object"],
    ["t.rename", { id: "note:gone", title: "x" }, "Record not found"],
    ["t.create", { id: "note:one", title: "Again", body: "x" }, "note:one already exists"],
    // A former id is read as the record that holds it now.
    ["t.create", { id: "item:old-one", title: "Again", body: "x" }, "note:one already exists"],
  ])("fails %s with an OpError", (op, args, message) => {
    const runner = new Runner();
    expect(() => runner.run(op, args as OpArgs)).toThrow(message);
  });

  it("reports another error as invalid with its message, and nothing of the op survives", () => {
    const runner = new Runner();
    const before = runner.state;
    let error: unknown;
    try {
      runner.run("t.throws");
    } catch (e) {
      error = e;
    }
    expect(error).toBeInstanceOf(OpError);
    expect(error).toMatchObject({ code: "invalid", message: "boom" });
    expect(runner.state).toBe(before);
    expect(before.get("note:one")?.title).toBe("One");
  });

  it("resolves former ids in the arguments before running", () => {
    const runner = new Runner();
    const result = runner.run("t.rename", { id: "item:old-one", title: "Found" });
    expect(result.changes[0]?.id).toBe("note:one");
    expect(runner.state.get("note:one")?.title).toBe("Found");
  });

  it("runs sub-ops on the same context: one change, the last toast", () => {
    const runner = new Runner();
    const result = runner.run("t.sub", { id: "note:one" });
    expect(result.changes).toHaveLength(1);
    expect(result.activity.map((a) => a.text)).toEqual(["Renamed to First", "Renamed to Second"]);
    expect(result.toast?.text).toBe("Renamed Second");
  });

  it.each<[Actor, string]>([
    [{ who: "sorvel", device: "cli" }, "sorvel/cli"],
    [{ who: "sorvel", device: "mac" }, "sorvel@mac"],
    [{ who: "sorvel" }, "sorvel@mac"],
    [{ who: "sorvel", device: "studio" }, "sorvel@studio"],
    [{ who: "rule" }, "rule"],
  ])("labels the actor %j as %s in stamps and activity", (actor, label) => {
    const runner = new Runner();
    const result = runner.run("t.rename", { id: "note:one", title: "Uno" }, actor);
    expect(runner.state.get("note:one")?.updatedBy).toBe(label);
    expect(result.activity[0]?.actor).toBe(label);
  });
});

describe("guards", () => {
  it("refuses identity numbers on people, naming the member", () => {
    const runner = new Runner();
    expect(() => runner.run("t.person", { id: "person:p", extra: { importNote: "EMŠO 0101990500003" } })).toThrow(
      expect.objectContaining({ message: "ID numbers aren't stored in Kora", field: "importNote" }),
    );
    runner.run("t.person", { id: "person:p", extra: { phones: [{ value: "+386 41 123 456" }] } });
    expect(runner.state.get("person:p")).toBeDefined();
  });

  it("checks every item before any person, whatever order they were written in", () => {
    const runner = new Runner();
    expect(() => runner.run("t.pair")).toThrow("note:bare needs a body, task, time or reminder; remove it with item.delete");
  });

  it("keeps wiki text for the wiki agent", () => {
    const runner = new Runner();
    expect(() => runner.run("t.body", { id: "topic:w", text: "Mine" })).toThrow(
      expect.objectContaining({ code: "forbidden", message: "Wiki text is written by the wiki agent. Write a note instead." }),
    );
    runner.run("t.body", { id: "topic:w", text: "Agent's" }, { who: "agent/wiki" });
    expect(runner.state.bodies.get("topic:w")).toBe("Agent's");
    expect(() => runner.run("t.body", { id: "note:one", text: "Not wiki" }, { who: "agent/wiki" })).toThrow(
      "The wiki agent writes only the wiki, not note:one",
    );
  });

  it("lets the owner create a person page with its text in one op", () => {
    const runner = new Runner();
    runner.run("t.person", { id: "person:p", body: "About P" });
    expect(runner.state.bodies.get("person:p")).toBe("About P");
    expect(() => runner.run("t.body", { id: "person:p", text: "Later" })).toThrow("Wiki text is written by the wiki agent. Write a note instead.");
  });

  it("marks a note written by someone other than the owner, and the mark stays", () => {
    const runner = new Runner();
    runner.run("t.body", { id: "note:one", text: "From the agent" }, { who: "agent/ovra" });
    const marked = runner.state.get("note:one") as VaultRecord;
    expect(marked["body"]).toEqual({ folder: "folder:inbox", outside: true });
    expect(marked.updated).toBe("2026-03-01T09:00:00");
    runner.run("t.body", { id: "note:one", text: "Owner again" });
    expect((runner.state.get("note:one") as VaultRecord)["body"]).toEqual({ folder: "folder:inbox", outside: true });
  });

  it.each([OWNER, { who: "manual" }])("leaves a note written by %j unmarked", (actor) => {
    const runner = new Runner();
    runner.run("t.body", { id: "note:one", text: "Edited" }, actor);
    expect((runner.state.get("note:one") as VaultRecord)["body"]).toEqual({ folder: "folder:inbox" });
  });
});

describe("a one-record op", () => {
  it("copies only the maps it writes", () => {
    const runner = new Runner();
    const before = runner.state;
    runner.run("t.rename", { id: "note:one", title: "Uno" });
    expect(runner.state.bodies).toBe(before.bodies);
    expect(runner.state.recs).not.toBe(before.recs);
  });
});
