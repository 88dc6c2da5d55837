import { describe, expect, it } from "vitest";
import { shortcutKeysText } from "./shortcut-keys";
import { NO_MATCH, filterShortcuts, shortcutEntries, type ExtraShortcutGroup } from "./shortcut-list";

describe("shortcutKeysText", () => {
  it.each<[string | null, boolean, string]>([
    ["Mod-Alt-1", false, "Ctrl + Alt + 1"],
    ["Mod-Alt-1", true, "⌘ + ⌥ + 1"],
    ["Mod-Shift-Backspace", false, "Ctrl + Shift + Backspace"],
    ["Mod-Shift-\\", false, "Ctrl + Shift + \\"],
    ["Mod-Shift-Tab", true, "⌘ + Shift + Tab"],
    ["Mod-b", false, "Ctrl + B"],
    ["Mod-`", false, "Ctrl + `"],
    ["Mod-Shift-.", false, "Ctrl + Shift + ."],
    ["Mod--", false, "Ctrl + -"],
    ["F1", false, "F1"],
    [null, false, "—"],
  ])("%s (apple %s)", (key, apple, text) => {
    expect(shortcutKeysText(key, apple)).toBe(text);
  });
});

const EXTRA: ExtraShortcutGroup[] = [
  { title: "Tabs & panes", rows: [{ label: "New tab in the active pane", keys: ["Mod-t"] }] },
  { title: "Editing", rows: [{ label: "Redo", keys: ["Mod-Shift-z", "Mod-y"] }] },
];

describe("shortcut list", () => {
  it("shows extra groups first in their order, then formatting entries carrying their command", () => {
    const groups = filterShortcuts(shortcutEntries(false, EXTRA), "");
    expect(groups.map((g) => g.group)).toEqual(["Tabs & panes", "Editing", "Formatting", "Lists & menus"]);
    expect(groups[1]!.entries).toEqual([{ group: "Editing", label: "Redo", keys: "Ctrl + Shift + Z / Ctrl + Y" }]);
    const formatting = groups[2]!.entries;
    expect(formatting).toHaveLength(20);
    expect(formatting[0]).toEqual({ group: "Formatting", label: "Bold", keys: "Ctrl + B", format: "bold" });
    expect(formatting.find((e) => e.format === "table")?.keys).toBe("—");
    expect(groups[3]!.entries.map((e) => e.label)).toEqual([
      "Lock protected vault",
      "Move focus / move back",
      "Move through a list or menu",
      "Open focused item / activate button",
      "Actions for focused entry",
      "Select note / extend selection",
      "Focus selected note actions",
      "Reorder tab",
      "Move tab to another pane",
      "Reorder bookmark or folder entry",
      "Reorder rail tool / switch rail area",
      "Close top menu or cancel edit",
    ]);
  });

  it.each([
    [false, "Ctrl + Shift + L", "Ctrl + T"],
    [true, "⌘ + Shift + L", "⌘ + T"],
  ])("keys read as the platform's (apple %s)", (apple, lock, tab) => {
    const entries = shortcutEntries(apple, EXTRA);
    expect(entries.find((e) => e.label === "Lock protected vault")?.keys).toBe(lock);
    expect(entries.find((e) => e.label === "New tab in the active pane")?.keys).toBe(tab);
  });

  it.each([
    ["by label", "  HEADING 3 ", [["Formatting", ["Heading 3"]]]],
    ["by group", "tabs & p", [["Tabs & panes", ["New tab in the active pane"]]]],
    ["by keys", "alt + 2", [["Formatting", ["Heading 2"]]]],
    ["across groups", "tab", [["Tabs & panes", ["New tab in the active pane"]], ["Formatting", ["Table"]], ["Lists & menus", ["Move focus / move back", "Reorder tab", "Move tab to another pane"]]]],
  ])("filters %s", (_name, query, expected) => {
    const groups = filterShortcuts(shortcutEntries(false, EXTRA), query);
    expect(groups.map((g) => [g.group, g.entries.map((e) => e.label)])).toEqual(expected);
  });

  it("has nothing for a query nothing holds", () => {
    expect(filterShortcuts(shortcutEntries(false), "zzz")).toEqual([]);
    expect(NO_MATCH).toBe("No shortcuts match.");
  });
});
