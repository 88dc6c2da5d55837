import { describe, expect, it } from "vitest";
import { notesFingerprint } from "../../pages/notes-fingerprint";
import { Runner } from "../test-vault";
import type { OpArgs } from "../types";
import { VAULT, pageState } from "./page-test-vault";

const FOLDERS = { a: "folder:i-a", "a/b": "folder:i-ab" };

function importArgs(runner: Runner, notes: unknown, extra: OpArgs = {}): OpArgs {
  return { expected: notesFingerprint(runner.state), root: "folder:i-root", title: "Imported notes", notes, folders: FOLDERS, ...extra };
}

const entry = (path: string, id: string, body = `Text of ${path}`, title = path.split("/").pop()?.replace(/\.md$/, "")) => ({ path, id, title, body });

describe("notes.import", () => {
  it("makes each folder once, files every note in its folder and is undone as one", () => {
    const runner = new Runner(pageState());
    const notes = [entry("a/b/c.md", "note:c"), entry("a/b/d.md", "note:d"), entry("a\\e.md", "note:e"), entry("top.md", "note:top")];
    const result = runner.run("notes.import", importArgs(runner, notes));
    const state = runner.state;
    expect(state.get("folder:i-root")).toMatchObject({ title: "Imported notes", parent: VAULT, tree: "notes" });
    expect(state.get("folder:i-a")).toMatchObject({ title: "a", parent: "folder:i-root" });
    expect(state.get("folder:i-ab")).toMatchObject({ title: "b", parent: "folder:i-a" });
    expect(state.recordsOfType("folder").filter((f) => f.id.startsWith("folder:i-"))).toHaveLength(3);
    expect(state.get("note:c")).toMatchObject({ title: "c", body: { folder: "folder:i-ab" } });
    expect(state.get("note:d")).toMatchObject({ body: { folder: "folder:i-ab" } });
    expect(state.get("note:e")).toMatchObject({ body: { folder: "folder:i-a" } });
    expect(state.get("note:top")).toMatchObject({ body: { folder: "folder:i-root" } });
    expect(state.bodies.get("note:e")).toBe("Text of a\\e.md");
    expect(result.toast).toEqual({ text: "Imported 4 notes", undo: true });
    runner.run("undo", { txId: result.txId });
    for (const id of ["folder:i-root", "folder:i-a", "folder:i-ab", "note:c", "note:top"]) expect(runner.state.get(id)).toBeUndefined();
  });

  it("imports a note titled like one the vault holds", () => {
    const runner = new Runner(pageState());
    runner.run("notes.import", importArgs(runner, [entry("Plan.md", "note:plan2", "# Plan")]));
    expect(runner.state.get("note:plan2")).toMatchObject({ title: "Plan", slug: "plan-2" });
  });

  it.each([
    ["../a.md", "Use relative file paths with up to 12 folders and no parent-directory segments."],
    ["a/../b.md", "Use relative file paths with up to 12 folders and no parent-directory segments."],
    ["a/b.md|a\\b.md", "Duplicate source path"],
    ["x/y.md", "Missing reviewed folder"],
  ])("refuses the paths %s", (paths, message) => {
    const runner = new Runner(pageState());
    const before = runner.state;
    const notes = paths.split("|").map((path, i) => entry(path, `note:p${i}`));
    expect(() => runner.run("notes.import", importArgs(runner, notes))).toThrow(expect.objectContaining({ code: "invalid", message }));
    expect(runner.state).toBe(before);
  });

  it.each([
    ["no notes", []],
    ["101 notes", Array.from({ length: 101 }, (_, i) => entry(`n${i}.md`, `note:n${i}`, ""))],
    ["more than 3 MiB", Array.from({ length: 9 }, (_, i) => entry(`n${i}.md`, `note:n${i}`, "é".repeat(200000)))],
    ["a list that is none", "a.md"],
  ])("refuses %s", (_, notes) => {
    const runner = new Runner(pageState());
    expect(() => runner.run("notes.import", importArgs(runner, notes))).toThrow("Select 1–100 notes within the import size limit.");
  });

  it.each([
    ["a blank title", entry("a.md", "note:x", "text", "  ")],
    ["a long title", entry("a.md", "note:x", "text", "t".repeat(201))],
    ["a long text", entry("a.md", "note:x", "t".repeat(400001))],
    ["a text that is none", { path: "a.md", id: "note:x", title: "a", body: null }],
  ])("refuses %s", (_, note) => {
    const runner = new Runner(pageState());
    expect(() => runner.run("notes.import", importArgs(runner, [note]))).toThrow(expect.objectContaining({ code: "invalid", message: "Invalid imported note" }));
  });

  it("refuses once notes changed since the review", () => {
    const runner = new Runner(pageState());
    const args = importArgs(runner, [entry("a.md", "note:x")]);
    runner.run("body.set", { id: "note:plan", body: "changed" });
    expect(() => runner.run("notes.import", args)).toThrow(
      expect.objectContaining({ code: "conflict", message: "Notes changed during review. Choose the files again before importing." }),
    );
  });
});
