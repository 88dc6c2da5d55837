import { describe, expect, it } from "vitest";
import { pageState, VAULT } from "../ops/groups/page-test-vault";
import { AT, folder, note, rec } from "../ops/test-vault";
import { applyChanges } from "../state/vault-state";
import { deleteRefusal } from "./deletable";
import { IMPORT_PATH_MESSAGE, importPathSegments } from "./import-path";
import { notesFingerprint } from "./notes-fingerprint";
import { freeHandle, freeTag, leastUsedColour } from "./page-defaults";
import { titleCheck, titleRefusal } from "./title-check";

describe("title check", () => {
  const state = pageState([
    rec("person:ana", "person", { title: "Ana Žagar", folder: "folder:wiki-people", handle: "ana", tags: [] }),
    note("note:old", "folder:home", { title: "Old", aliases: ["Ideas"], archived: AT }),
    rec("event:k", "item", { title: "Kickoff", time: { start: AT, end: AT, allDay: false, source: "kora" }, body: { folder: VAULT, title: "Kickoff notes" } }),
  ]);

  it.each([
    ["Roadmap", null],
    ["  ", "Name can't be empty"],
    ["x".repeat(201), "Name is too long"],
    ["x ".repeat(100), null],
    ["PLAN", "A note called Plan exists"],
    ["ana   zagar", "A person called Ana Žagar exists"],
    ["Me", "A person called Me exists"],
    // Archived notes keep their titles; aliases and event titles are no titles.
    ["old", "A note called Old exists"],
    ["Ideas", null],
    ["Kickoff", null],
    ["kickoff notes", "A note called Kickoff notes exists"],
    ["Call", null],
  ])("%j: %s", (title, message) => {
    expect(titleCheck(state, title, "folder:home")).toBe(message);
  });

  it("never finds the record itself, but finds another holding the same title", () => {
    expect(titleCheck(state, "plan", "folder:work", "note:plan")).toBeNull();
    const twice = pageState([note("note:copy", "folder:home", { title: "Plan", created: "2026-01-01T00:00:00" })]);
    expect(titleCheck(twice, "plan", "folder:home", "note:copy")).toBe("A note called Plan exists");
  });

  it.each([
    ["Plan", "folder:home", [], "Plan · Home"],
    ["Plan", null, [], "Plan · new"],
    ["Plan", "folder:home", ["Plan · Home"], "Plan 2"],
    ["Plan", "folder:home", ["plan · home", "Plan 2", "PLAN 3"], "Plan 4"],
  ])("offers a free title for %s in %s", (title, folderId, taken, hint) => {
    const extra = taken.map((t, i) => note(`note:t${i}`, VAULT, { title: t }));
    expect(titleRefusal(pageState(extra), title, folderId)).toMatchObject({ code: "duplicate-title", field: "title", hint });
  });

  it("refuses an empty or long title as invalid, without a hint", () => {
    expect(titleRefusal(state, "", VAULT)).toMatchObject({ code: "invalid", message: "Name can't be empty", field: "title", hint: undefined });
    expect(titleRefusal(state, "Fresh", VAULT)).toBeNull();
  });
});

describe("import path rule", () => {
  it.each([
    ["a.md", ["a.md"]],
    ["a/b/c.md", ["a", "b", "c.md"]],
    ["a\\b\\c.md", ["a", "b", "c.md"]],
    [`${"d/".repeat(12)}f.md`, [...Array(12).fill("d"), "f.md"]],
    [`${"d/".repeat(13)}f.md`, null],
    ["../a.md", null],
    ["a/./b.md", null],
    ["a//b.md", null],
    ["/a.md", null],
    ["a/", null],
    ["a\u0007/b.md", null],
    [`${"x".repeat(201)}.md`, null],
    [`${"x".repeat(197)}.md`, [`${"x".repeat(197)}.md`]],
  ])("%s", (path, segments) => {
    expect(importPathSegments(path)).toEqual(segments);
  });

  it("says what a path must be", () => {
    expect(IMPORT_PATH_MESSAGE).toBe("Use relative file paths with up to 12 folders and no parent-directory segments.");
  });
});

describe("notes fingerprint", () => {
  const state = pageState();
  const base = notesFingerprint(state);
  const put = (after: ReturnType<typeof rec>) => applyChanges(state, [{ kind: "rec", id: after.id, before: state.get(after.id) ?? null, after }]);

  it("is a sorted list of folders and notes with their texts", () => {
    const rows = JSON.parse(base) as [string, string, string][];
    const ids = rows.map((row) => row[0]);
    expect(ids).toEqual([...ids].sort());
    expect(ids).toContain("folder:work");
    expect(ids).not.toContain("todo:t");
    expect(rows.find((row) => row[0] === "note:plan")).toEqual(["note:plan", JSON.stringify(state.get("note:plan")), "# Plan\n\nSteps\n# Plan\n"]);
  });

  it.each([
    ["a note's text", applyChanges(state, [{ kind: "body", id: "note:plan", before: "x", after: "changed" }]), true],
    ["a note", put(note("note:new", VAULT, { title: "New" })), true],
    ["a folder", put({ ...(state.get("folder:home") as ReturnType<typeof rec>), title: "House" }), true],
    ["a todo", put({ ...(state.get("todo:t") as ReturnType<typeof rec>), title: "Call back" }), false],
    ["a person", put(rec("person:bo", "person", { folder: "folder:wiki-people", handle: "bo", tags: [] })), false],
  ])("changes with %s: %s", (_, next, changes) => {
    expect(notesFingerprint(next) !== base).toBe(changes);
  });
});

describe("delete refusals", () => {
  const time = (source: string) => ({ start: AT, end: AT, allDay: false, source });
  it.each([
    [rec("event:a", "item", { title: "A", time: time("google") }), "Events from Google Calendar are changed there."],
    [rec("event:b", "item", { title: "B", time: time("ical"), task: { status: "todo", done: null } }), "Events from Google Calendar are changed there. Remove the todo or the note on its own."],
    [rec("event:c", "item", { title: "C", time: time("seed"), body: { folder: VAULT } }), "Events from Google Calendar are changed there. Remove the todo or the note on its own."],
    [rec("event:d", "item", { title: "D", time: time("kora"), body: { folder: VAULT } }), null],
    [rec("person:me", "person", { isYou: true }), "This is you. It can't be deleted."],
    [rec("person:bo", "person", {}), null],
    [rec("settings:main", "settings", {}), "Settings can't be deleted."],
    [note("note:n", VAULT), null],
    [folder("folder:f"), null],
  ])("%#: %s", (record, refusal) => {
    expect(deleteRefusal(pageState(), record)).toBe(refusal);
  });
});

describe("page defaults", () => {
  const state = pageState([
    rec("org:acme", "org", { folder: "folder:wiki-people-organizations", handle: "acme" }),
    rec("person:acme-2", "person", { folder: "folder:wiki-people", handle: "ACME-2", tags: [] }),
    rec("project:home", "project", { folder: "folder:wiki-projects", tag: "home", status: "Active" }),
    rec("place:project-1984", "place", { folder: "folder:wiki-places", tag: "project-1984" }),
  ]);

  it.each([
    ["Ana", "ana"],
    ["Acme", "acme-3"],
    ["1984 Club", "1984-club"],
    ["!!!", "untitled"],
  ])("makes the handle of %s %s", (title, handle) => {
    expect(freeHandle(state, title)).toBe(handle);
  });

  it.each([
    ["project", "Home", "home-2"],
    ["place", "1984", "place-1984"],
    ["project", "1984", "project-1984-2"],
    ["project", "Čaj & kava", "caj-kava"],
  ])("makes the %s tag of %s %s", (type, title, tag) => {
    expect(freeTag(state, type, title)).toBe(tag);
  });

  it.each([
    [[], "blue"],
    [["blue", "plum"], "crimson"],
    [["blue", "blue", "plum", "crimson", "brown", "teal", "orange", "amber", "green", "gray"], "plum"],
  ])("picks the least-used colour after %j", (colours, colour) => {
    expect(leastUsedColour(colours.map((color, i) => rec(`place:p${i}`, "place", { color })))).toBe(colour);
  });
});
