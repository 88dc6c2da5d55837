import { describe, expect, it } from "vitest";
import { shortcutKeysText } from "../../editor/shortcuts/shortcut-keys";
import { WORKSPACE_SHORTCUTS } from "../shortcuts";
import { workspaceShortcutGroups, writtenKey } from "./shortcut-groups";

describe("workspace shortcut groups", () => {
  it("holds every workspace key once, in the dialog's group order", () => {
    const groups = workspaceShortcutGroups();
    expect(groups.map((g) => [g.title, g.rows.length])).toEqual([
      ["Workspace", 4],
      ["Tabs & panes", 8],
      ["Navigation", 9],
      ["Editing", 3],
    ]);
    expect(groups.flatMap((g) => g.rows.map((r) => r.label))).toEqual(WORKSPACE_SHORTCUTS.map((s) => s.label));
    expect(groups[1]!.rows.slice(-3).map((r) => r.label)).toEqual(["Focus pane 1", "Focus pane 2", "Focus pane 3"]);
  });

  it.each([
    ["Open Settings", ["Mod-,"], "Ctrl + ,"],
    ["Keyboard shortcuts", ["F1"], "F1"],
    ["New note in the active pane", ["Mod-n", "Mod-Shift-n"], "Ctrl + N"],
    ["Previous tab", ["Mod-Shift-Tab"], "Ctrl + Shift + Tab"],
    ["Toggle split view", ["Mod-Shift-\\"], "Ctrl + Shift + \\"],
    ["Focus pane 2", ["Mod-2"], "Ctrl + 2"],
    ["Toggle focus mode", ["Mod-Alt-Shift-f"], "Ctrl + Alt + Shift + F"],
    ["Toggle right sidebar", ["Mod-Alt-\\"], "Ctrl + Alt + \\"],
    ["Focus previous app region", ["Shift-F6"], "Shift + F6"],
    ["Redo", ["Mod-Shift-z", "Mod-y"], "Ctrl + Shift + Z"],
  ])("%s is written %j and reads %s", (label, keys, text) => {
    const row = workspaceShortcutGroups().flatMap((g) => g.rows).find((r) => r.label === label);
    expect(row?.keys).toEqual(keys);
    expect(shortcutKeysText(row!.keys[0]!, false)).toBe(text);
  });

  it("leaves out keys not shown, and groups left empty", () => {
    const groups = workspaceShortcutGroups((id) => id === "help" || id === "undo");
    expect(groups).toEqual([
      { title: "Workspace", rows: [{ label: "Keyboard shortcuts", keys: ["F1"] }] },
      { title: "Editing", rows: [{ label: "Undo", keys: ["Mod-z"] }] },
    ]);
  });

  it("writes the named punctuation keys as their characters", () => {
    expect(["mod+period", "alt+backquote", "mod+comma"].map(writtenKey)).toEqual(["Mod-.", "Alt-`", "Mod-,"]);
  });
});
