import { describe, expect, it } from "vitest";
import type { VaultRecord } from "../core/index";
import { folderState } from "../core/folders/folder-fixture";
import { note, rec } from "../core/ops/test-vault";
import { entryMenu, entryMenuLabel, type EntryMenuInput, type EntryMenuItem } from "./entry-menu";

/** "Label", "Label — reason", "Label !" for danger, or "---". */
const summary = (items: readonly EntryMenuItem[]) =>
  items.map((i) => (i.separator ? "---" : `${i.label}${i.danger ? " !" : ""}${i.disabled ? ` — ${i.disabled}` : ""}`));

const FILES: EntryMenuInput = { sort: "manual", list: "files", noteWindows: false };

// Vault holds Cesta, Čebele, Delo, Ideas… by name; Ideas holds Deep, Beta, Alpha, Gamma.
const extra: VaultRecord[] = [
  note("note:daily", "folder:root", { title: "Mon 2 Mar", body: { folder: "folder:root", date: "2026-03-02" } }),
  note("note:task", "folder:root", { title: "Both", task: { status: "todo", done: null } }),
  rec("item:ev", "item", { title: "Standup", time: { start: "2026-03-02T09:00", source: "kora" } }),
];
const state = folderState(extra);

describe("entryMenu", () => {
  it("lists a note's items in custom order", () => {
    expect(summary(entryMenu(state, "note:a", FILES))).toEqual([
      "Open",
      "Open in new pane",
      "Rename",
      "Move to…",
      "Move up",
      "Move down",
      "Copy link",
      "Archive",
      "---",
      "Delete… !",
    ]);
  });

  it("lists a folder's items, with the window item only when windows open", () => {
    expect(summary(entryMenu(state, "folder:cesta", { ...FILES, noteWindows: true }))).toEqual([
      "Open",
      "New note here",
      "New folder here",
      "Rename",
      "Move to…",
      "Move up — Already first.",
      "Move down",
      "Copy link",
      "---",
      "Delete… !",
    ]);
    expect(summary(entryMenu(state, "note:a", { ...FILES, noteWindows: true }))).toContain("Open in new window");
  });

  it.each<[string, string, EntryMenuInput, string[]]>([
    ["the first child in custom order", "folder:deep", FILES, ["Move up — Already first.", "Move down"]],
    ["the last child in custom order", "note:c", FILES, ["Move up", "Move down — Already last."]],
    ["a sorted tree", "note:a", { ...FILES, sort: "updated" }, ["Move up — Choose Custom order in Files to rearrange.", "Move down — Choose Custom order in Files to rearrange."]],
    ["the Recent list", "note:a", { ...FILES, list: "recent" }, ["Move up in folder", "Move down in folder"]],
    ["a role folder", "folder:meet", FILES, ["Move up — This folder stays here.", "Move down — This folder stays here."]],
    ["an archived note", "note:old", FILES, ["Move up — Restore this note to rearrange it.", "Move down — Restore this note to rearrange it."]],
  ])("moving %s", (_, id, input, expected) => {
    expect(summary(entryMenu(state, id, input)).filter((line) => line.startsWith("Move up") || line.startsWith("Move down"))).toEqual(expected);
  });

  it("follows the folder's own order", () => {
    const ordered = folderState(extra, { "folder:ideas": { zelnoOrder: ["note:c", "folder:deep"] } });
    expect(summary(entryMenu(ordered, "note:c", FILES))).toContain("Move up — Already first.");
    expect(summary(entryMenu(ordered, "folder:deep", FILES))).toContain("Move up");
  });

  it.each<[string, string, string[]]>([
    ["a role folder", "folder:meet", ["Rename — Meeting notes land here.", "Move to… — This folder stays here.", "Delete… ! — Meeting notes land here."]],
    ["a bound folder", "folder:bound", ["Rename — Belongs to Roof. Rename the project instead.", "Move to… — This folder stays here.", "Delete… ! — Belongs to Roof. Delete the project instead."]],
    ["a daily note", "note:daily", ["Rename — Daily notes are named by their date.", "Move to…", "Delete… !"]],
    ["a note that is a todo too", "note:task", ["Rename", "Move to…", "Delete… !"]],
    ["a todo without a note, renamed through its own op", "todo:t", ["Rename", "Move to…", "Delete… !"]],
    ["an event of this app", "item:ev", ["Rename", "Move to…", "Delete… !"]],
  ])("rename, move and delete of %s", (_, id, expected) => {
    const lines = summary(entryMenu(state, id, FILES)).filter((l) => /^(Rename|Move to|Delete)/.test(l));
    expect(lines).toEqual(expected);
  });

  it("offers Restore for an archived note and nothing for a missing one", () => {
    expect(summary(entryMenu(state, "note:old", FILES))).toContain("Restore");
    expect(entryMenu(state, "note:gone", FILES)).toEqual([]);
  });

  it("names the menu after the entry", () => {
    expect(entryMenuLabel(state, "note:a")).toBe("Actions for Alpha");
    expect(entryMenuLabel(state, "folder:cebele")).toBe("Actions for Čebele");
    expect(entryMenuLabel(state, "note:gone")).toBe("Actions for Untitled");
  });
});
