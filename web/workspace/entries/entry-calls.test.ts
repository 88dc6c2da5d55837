import { describe, expect, it } from "vitest";
import { buildVaultState } from "../../core/index";
import { folder, rec } from "../../core/ops/test-vault";
import { treeRecords } from "../tree-fixture";
import { COMPUTED_NAME, entryLink, renameCall, showsRoute, stepPlacement } from "./entry-calls";

const state = buildVaultState(
  [
    ...treeRecords(),
    folder("folder:bound", { title: "Garden", parent: "folder:vault", bind: "project:garden" }),
    rec("project:garden", "project", { title: "Garden", folder: "folder:wiki" }),
    rec("topic:bees", "topic", { title: "Bees", folder: "folder:wiki", sources: [] }),
    rec("item:todo", "item", { title: "Call Ana", task: { status: "todo", done: null } }),
    rec("item:meet", "item", { title: "Standup", time: { start: "2026-03-02T09:00", source: "kora" } }),
    rec("item:ext", "item", { title: "Dentist", time: { start: "2026-03-02T09:00", source: "google" } }),
  ],
  [],
  1,
);

describe("renameCall", () => {
  it.each([
    ["a folder of the user's own", "folder:cesta", { op: "folder.rename", args: { id: "folder:cesta", title: "New" } }],
    ["a note", "note:dan", { op: "page.rename", args: { id: "note:dan", title: "New" } }],
    ["a wiki page", "topic:bees", { op: "page.rename", args: { id: "topic:bees", title: "New" } }],
    ["an event made here", "item:meet", { op: "item.rename", args: { id: "item:meet", title: "New" } }],
    ["a todo", "item:todo", { op: "todo.edit", args: { id: "item:todo", text: "New" } }],
    ["an event from another calendar", "item:ext", { refusal: COMPUTED_NAME }],
    ["the locked root", "folder:vault", { refusal: "Captures land here." }],
    ["a folder bound to a project", "folder:bound", { refusal: "Belongs to Garden. Rename the project instead." }],
    ["a record that is gone", "note:none", { refusal: "Not found." }],
  ])("renames %s", (_what, id, expected) => {
    expect(renameCall(state, id, "New")).toEqual(expected);
  });
});

describe("stepPlacement", () => {
  // Delo's custom order: Zadnja, Sub, then Xylo, and Ypsilon after it by its edit time.
  it.each([
    ["Zadnja down goes after Sub", "note:z", 1, { id: "note:z", folder: "folder:delo", after: "folder:sub" }],
    ["Sub up goes before Zadnja", "folder:sub", -1, { id: "folder:sub", folder: "folder:delo", before: "note:z" }],
    ["Xylo down goes after Ypsilon", "note:x", 1, { id: "note:x", folder: "folder:delo", after: "note:y" }],
  ] as const)("%s", (_what, id, step, args) => {
    expect(stepPlacement(state, id, step)).toEqual({ op: "zelno.tree.place", args });
  });

  it.each([
    ["the first entry up", "note:z", -1],
    ["the last entry down", "note:y", 1],
    ["a top folder, which has no parent", "folder:vault", 1],
  ] as const)("has nowhere to put %s", (_what, id, step) => {
    expect(stepPlacement(state, id, step)).toBeNull();
  });
});

describe("links and routes", () => {
  it("links a note and a folder under the app's origin", () => {
    expect(entryLink("http://app.local", state.get("note:dan")!)).toBe("http://app.local/#/notes/dan");
    expect(entryLink("http://app.local", state.get("folder:delo")!)).toBe("http://app.local/#/notes/f/delo");
  });

  it.each([
    ["#/notes/dan", "#/notes/dan", true],
    ["#/notes/dan?find=x", "#/notes/dan", true],
    ["#/notes/dana", "#/notes/dan", false],
    ["#/notes/f/delo", "#/notes/dan", false],
  ])("the address %s shows %s: %s", (hash, route, expected) => {
    expect(showsRoute(hash, route)).toBe(expected);
  });
});
