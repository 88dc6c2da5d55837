import { describe, expect, it } from "vitest";
import { AT, folder, note, Runner } from "../test-vault";
import { VAULT, pageState } from "./page-test-vault";

// Work holds Plan and the folder Sub, which holds Deep.
const tree = () =>
  pageState([
    folder("folder:sub", { title: "Sub", parent: "folder:work", dir: "sub" }),
    note("note:deep", "folder:sub", { title: "Deep", slug: "deep" }),
    note("note:loose", VAULT, { title: "Loose", slug: "loose" }),
    folder("folder:wiki", { title: "Wiki own", tree: "wiki", dir: "wiki-own" }),
  ]);

describe("notes.bulk", () => {
  it("archives two notes in one transaction without a toast; undo restores both", () => {
    const runner = new Runner(tree());
    const result = runner.run("notes.bulk", { ids: ["note:plan", "note:loose"], action: "archive" });
    expect(result.toast).toBeUndefined();
    expect(result.undoable).toBe(true);
    expect(result.changes.map((c) => c.id)).toEqual(["note:plan", "note:loose"]);
    expect([runner.state.get("note:plan")?.archived, runner.state.get("note:loose")?.archived]).toEqual([AT, AT]);
    runner.run("undo", { txId: result.txId });
    expect([runner.state.get("note:plan")?.archived, runner.state.get("note:loose")?.archived]).toEqual([null, null]);
  });

  it("restores, and counts each note once when deleting", () => {
    const runner = new Runner(tree());
    runner.run("notes.bulk", { ids: ["note:plan"], action: "archive" });
    const restored = runner.run("notes.bulk", { ids: ["note:plan", "note:loose"], action: "restore" });
    expect(restored.changes.map((c) => c.id)).toEqual(["note:plan"]);
    expect(restored.toast).toBeUndefined();
    const deleted = runner.run("notes.bulk", { ids: ["note:plan", "note:loose", "note:plan"], action: "delete" });
    expect(deleted.toast).toEqual({ text: "Deleted 2 notes", undo: true });
    expect(runner.state.get("note:plan")).toBeUndefined();
    expect(runner.run("notes.bulk", { ids: ["note:deep"], action: "delete" }).toast?.text).toBe("Deleted 1 note");
  });

  it("moves each note into the folder", () => {
    const runner = new Runner(tree());
    const result = runner.run("notes.bulk", { ids: ["note:plan", "note:deep"], action: "move", folder: "folder:home" });
    expect(runner.state.get("note:plan")).toMatchObject({ body: { folder: "folder:home" } });
    expect(runner.state.get("note:deep")).toMatchObject({ body: { folder: "folder:home" } });
    expect(result.toast).toBeUndefined();
  });

  it.each([
    [{ ids: [], action: "archive" }, "Select between 1 and 1000 notes"],
    [{ ids: Array.from({ length: 1001 }, (_, i) => `note:n${i}`), action: "archive" }, "Select between 1 and 1000 notes"],
    [{ ids: ["note:plan"], action: "pin" }, "Select between 1 and 1000 notes"],
    [{ ids: "note:plan", action: "archive" }, "Select between 1 and 1000 notes"],
    [{ ids: ["note:plan", "todo:t"], action: "archive" }, "Only notes can be selected"],
    [{ ids: ["folder:work"], action: "delete" }, "Only notes can be selected"],
    [{ ids: ["note:gone"], action: "restore" }, "Only notes can be selected"],
  ])("refuses %j", (args, message) => {
    const runner = new Runner(tree());
    const before = runner.state;
    expect(() => runner.run("notes.bulk", args)).toThrow(expect.objectContaining({ code: "invalid", message }));
    expect(runner.state).toBe(before);
  });
});

describe("notes.sidebar.bulk", () => {
  it("archives notes and says how many entries it changed", () => {
    const runner = new Runner(tree());
    const result = runner.run("notes.sidebar.bulk", { ids: ["note:plan", "note:deep"], action: "archive" });
    expect(result.toast).toEqual({ text: "Archived 2 selected items", undo: true });
    expect(runner.state.get("note:deep")?.archived).toBe(AT);
  });

  it("moves only what no other selected folder carries along", () => {
    const runner = new Runner(tree());
    const result = runner.run("notes.sidebar.bulk", { ids: ["folder:work", "note:deep", "folder:sub", "note:loose"], action: "move", folder: "folder:home" });
    expect(result.toast).toEqual({ text: "Moved 4 selected items", undo: true });
    expect(runner.state.get("folder:work")?.["parent"]).toBe("folder:home");
    expect(runner.state.get("folder:sub")?.["parent"]).toBe("folder:work");
    expect(runner.state.get("note:deep")).toMatchObject({ body: { folder: "folder:sub" } });
    expect(runner.state.get("note:loose")).toMatchObject({ body: { folder: "folder:home" } });
  });

  it("deletes folders as folders and notes as notes, in one step to undo", () => {
    const runner = new Runner(tree());
    const result = runner.run("notes.sidebar.bulk", { ids: ["folder:sub", "note:loose"], action: "delete" });
    expect(result.toast).toEqual({ text: "Deleted 2 selected items", undo: true });
    expect(runner.state.get("folder:sub")).toBeUndefined();
    expect(runner.state.get("note:loose")).toBeUndefined();
    expect(runner.state.get("note:deep")).toMatchObject({ body: { folder: "folder:work" } });
    runner.run("undo", { txId: result.txId });
    expect(runner.state.get("note:deep")).toMatchObject({ body: { folder: "folder:sub" } });
    expect(runner.state.get("note:loose")?.title).toBe("Loose");
  });

  it.each([
    [{ ids: [], action: "move" }, "Select between 1 and 1000 entries"],
    [{ ids: ["note:plan"], action: "restore" }, "Select between 1 and 1000 entries"],
    [{ ids: ["folder:wiki"], action: "delete" }, "Only Notes folders can be selected"],
    [{ ids: ["note:plan", "folder:sub"], action: "archive" }, "Select notes without folders to archive"],
    [{ ids: ["todo:t"], action: "delete" }, "Only notes and folders can be selected"],
    [{ ids: ["note:gone"], action: "delete" }, "Only notes and folders can be selected"],
  ])("refuses %j", (args, message) => {
    const runner = new Runner(tree());
    expect(() => runner.run("notes.sidebar.bulk", args)).toThrow(expect.objectContaining({ code: "invalid", message }));
  });

  it("passes on the refusal of a page that can't be deleted", () => {
    const runner = new Runner(tree());
    expect(() => runner.run("notes.sidebar.bulk", { ids: ["person:me"], action: "delete" })).toThrow(
      expect.objectContaining({ code: "forbidden", message: "This is you. It can't be deleted." }),
    );
  });
});
