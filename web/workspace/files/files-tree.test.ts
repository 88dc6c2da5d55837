import { describe, expect, it } from "vitest";
import { buildVaultState } from "../../core/index";
import { folder } from "../../core/ops/test-vault";
import { treeRecords, treeState } from "../tree-fixture";
import { allExpanded, anyOwnFolderOpen, dateLine, drawnRange, hasOwnFolders, rowOffsets, scrollToShow, treeKeyAction, type KeyPress, type TreeKey } from "./files-tree";

describe("dateLine", () => {
  it.each([
    ["2026-03-14T09:30:00", "14 Mar · 09:30"],
    ["2026-01-02T00:05:00", "2 Jan · 00:05"],
    ["2025-11-03T16:45:00", "3 Nov 2025 · 16:45"],
    ["2027-12-31", "31 Dec 2027"],
    ["garbage", "garbage"],
  ])("%s reads %s on 14 March 2026", (stamp, line) => {
    expect(dateLine(stamp, "2026-03-14")).toBe(line);
  });
});

describe("treeKeyAction", () => {
  const press = (key: string, mods: Partial<Omit<KeyPress, "key">> = {}): KeyPress => ({ key, shiftKey: false, ctrlKey: false, metaKey: false, altKey: false, ...mods });

  it.each<[string, KeyPress, boolean, TreeKey | null]>([
    ["Escape clears a selection", press("Escape"), true, { action: "clear-selection" }],
    ["Escape without one is left alone", press("Escape"), false, null],
    ["Ctrl+A", press("a", { ctrlKey: true }), false, { action: "select-all" }],
    ["Cmd+A", press("A", { metaKey: true }), false, { action: "select-all" }],
    ["Space", press(" "), false, { action: "toggle" }],
    ["Shift+Space", press(" ", { shiftKey: true }), false, { action: "range", extend: true }],
    ["Ctrl+Shift+Space", press(" ", { shiftKey: true, ctrlKey: true }), false, { action: "range", extend: true, add: true }],
    ["Alt+Enter with a selection", press("Enter", { altKey: true }), true, { action: "to-dock" }],
    ["Alt+Enter without one", press("Enter", { altKey: true }), false, null],
    ["ContextMenu", press("ContextMenu"), false, { action: "menu" }],
    ["Shift+F10", press("F10", { shiftKey: true }), false, { action: "menu" }],
    ["Home", press("Home"), false, { action: "first" }],
    ["End", press("End"), false, { action: "last" }],
    ["Alt+Up", press("ArrowUp", { altKey: true }), false, { action: "move-up" }],
    ["Alt+Down", press("ArrowDown", { altKey: true }), false, { action: "move-down" }],
    ["Down", press("ArrowDown"), false, { action: "next" }],
    ["Shift+Up", press("ArrowUp", { shiftKey: true }), false, { action: "previous", extend: true }],
    ["Cmd+Shift+Down", press("ArrowDown", { shiftKey: true, metaKey: true }), false, { action: "next", extend: true, add: true }],
    ["Ctrl+Down is not the tree's", press("ArrowDown", { ctrlKey: true }), false, null],
    ["Right", press("ArrowRight"), false, { action: "expand" }],
    ["Left", press("ArrowLeft"), false, { action: "collapse" }],
    ["Enter", press("Enter"), false, { action: "open" }],
    ["c", press("c"), false, { action: "new-note" }],
    ["Shift+C", press("C", { shiftKey: true }), false, { action: "new-folder" }],
    ["e", press("e"), false, { action: "rename" }],
    ["F2", press("F2"), false, { action: "rename" }],
    ["m", press("m"), false, { action: "move" }],
    ["Ctrl+Backspace", press("Backspace", { ctrlKey: true }), false, { action: "delete" }],
    ["plain Backspace is not delete", press("Backspace"), false, null],
    ["Ctrl+C is the clipboard's", press("c", { ctrlKey: true }), false, null],
    ["Alt+c is not a new note", press("c", { altKey: true }), false, null],
  ])("%s", (_, key, hasSelection, action) => {
    expect(treeKeyAction(key, hasSelection)).toEqual(action);
  });
});

describe("collapse and expand all", () => {
  const vault = treeState();
  const OWN = ["cesta", "cebele", "panj", "delo", "sub"].map((name) => `notes.folder:${name}`);
  const stateOf = (trees: Record<string, boolean>, keys: string[]) => keys.map((key) => trees[key]);

  it("expands every Notes folder and keeps keys of other folders", () => {
    const trees = allExpanded(vault, { "notes.folder:wiki": false, "notes.gone": true }, true, null);
    expect(stateOf(trees, ["notes.folder:vault", ...OWN])).toEqual([true, true, true, true, true, true]);
    expect(trees["notes.folder:wiki"]).toBe(false);
    expect(trees["notes.gone"]).toBe(true);
  });

  it.each<[string, string | null, boolean[]]>([
    ["collapsing keeps the Inbox open", null, [true, false, false, false, false, false]],
    ["and the folders above an open new-folder row", "folder:panj", [true, false, true, false, false, false]],
  ])("%s", (_, creating, expected) => {
    const trees = allExpanded(vault, { "notes.folder:panj": true }, false, creating);
    expect(stateOf(trees, ["notes.folder:vault", ...OWN])).toEqual(expected);
  });

  it("offers Collapse while a folder of the user's own is open, by default or as stored", () => {
    expect(anyOwnFolderOpen(vault, {}, null)).toBe(false);
    expect(anyOwnFolderOpen(vault, {}, "note:matica")).toBe(true);
    expect(anyOwnFolderOpen(vault, { "notes.folder:delo": true }, null)).toBe(true);
    expect(anyOwnFolderOpen(vault, allExpanded(vault, {}, false, null), "note:matica")).toBe(false);
  });

  it("knows a tree of role folders only", () => {
    expect(hasOwnFolders(vault)).toBe(true);
    const bare = buildVaultState([folder("folder:vault", { title: "Vault", role: "inbox", locked: true }), ...treeRecords().filter((rec) => rec.id === "folder:wiki")], [], 1);
    expect(hasOwnFolders(bare)).toBe(false);
  });
});

describe("drawing part of a long list", () => {
  // Ten rows of 30 px, a 44 px one at index 3.
  const offsets = rowOffsets(
    Array.from({ length: 10 }, (_, i) => ({ id: String(i), kind: i === 3 ? ("note" as const) : ("folder" as const), depth: 0, count: 0 })),
    (row) => (row.kind === "note" ? 44 : 30),
  );

  it("adds the heights up", () => {
    expect([offsets[3], offsets[4], offsets[10]]).toEqual([90, 134, 314]);
  });

  it.each([
    ["the top, no overscan", 0, 60, 0, { from: 0, to: 2 }],
    ["inside the tall row", 100, 30, 0, { from: 3, to: 4 }],
    ["with overscan both ways", 134, 30, 30, { from: 3, to: 6 }],
    ["past the end", 400, 100, 0, { from: 9, to: 10 }],
  ])("%s", (_, top, height, overscan, range) => {
    expect(drawnRange(offsets, top, height, overscan)).toEqual(range);
  });

  it("draws nothing of an empty list", () => {
    expect(drawnRange(rowOffsets([], () => 30), 0, 500, 100)).toEqual({ from: 0, to: 0 });
  });

  it.each([
    ["a row in view stays put", 2, 30, 120, 30],
    ["a row above comes to the top", 1, 100, 120, 30],
    ["a row below comes to the bottom", 6, 0, 120, 104],
  ])("%s", (_, index, top, height, expected) => {
    expect(scrollToShow(offsets, index, top, height)).toBe(expected);
  });
});
