import { describe, expect, it } from "vitest";
import { tabKeyAction, type TabKeyPress } from "./tab-keys";
import { moveBefore, shiftTab } from "./tab-order";

const IDS = ["a", "b", "c"];
const press = (key: string, mods: Partial<TabKeyPress> = {}): TabKeyPress => ({ key, altKey: false, shiftKey: false, ctrlKey: false, metaKey: false, ...mods });

describe("keys on a tab", () => {
  it.each<[string, TabKeyPress, string, ReturnType<typeof tabKeyAction>]>([
    ["right selects the next tab", press("ArrowRight"), "a", { kind: "select", id: "b" }],
    ["right wraps to the first", press("ArrowRight"), "c", { kind: "select", id: "a" }],
    ["left wraps to the last", press("ArrowLeft"), "a", { kind: "select", id: "c" }],
    ["Home selects the first", press("Home"), "c", { kind: "select", id: "a" }],
    ["End selects the last", press("End"), "a", { kind: "select", id: "c" }],
    ["Alt+Shift+right moves the tab one place", press("ArrowRight", { altKey: true, shiftKey: true }), "a", { kind: "reorder", ids: ["b", "a", "c"] }],
    ["Alt+Shift+left moves the tab one place", press("ArrowLeft", { altKey: true, shiftKey: true }), "c", { kind: "reorder", ids: ["a", "c", "b"] }],
    ["Alt+Shift+left at the start passes", press("ArrowLeft", { altKey: true, shiftKey: true }), "a", null],
    ["Alt+Shift+right at the end passes", press("ArrowRight", { altKey: true, shiftKey: true }), "c", null],
    ["the context-menu key opens the tab menu", press("ContextMenu"), "b", { kind: "menu" }],
    ["Shift+F10 opens the tab menu", press("F10", { shiftKey: true }), "b", { kind: "menu" }],
    ["F10 alone passes", press("F10"), "b", null],
    ["Ctrl+right belongs to the workspace", press("ArrowRight", { ctrlKey: true }), "a", null],
    ["⌘+Shift+right belongs to the workspace", press("ArrowRight", { metaKey: true, shiftKey: true, altKey: true }), "a", null],
    ["Shift+right passes", press("ArrowRight", { shiftKey: true }), "a", null],
    ["Alt+right passes", press("ArrowRight", { altKey: true }), "a", null],
    ["other keys pass", press("a"), "a", null],
  ])("%s", (_name, key, id, expected) => {
    expect(tabKeyAction(key, IDS, id, false)).toEqual(expected);
  });

  it("opens no menu for a New tab, by either key", () => {
    expect(tabKeyAction(press("ContextMenu"), IDS, "b", true)).toBeNull();
    expect(tabKeyAction(press("F10", { shiftKey: true }), IDS, "b", true)).toBeNull();
  });
});

describe("tab order", () => {
  it.each<[string, string, string | undefined, string[]]>([
    ["before a later tab", "a", "c", ["b", "a", "c"]],
    ["before an earlier tab", "c", "a", ["c", "a", "b"]],
    ["at the end", "a", undefined, ["b", "c", "a"]],
    ["at the end when the mark is gone", "b", "x", ["a", "c", "b"]],
    ["before itself, in place", "b", "b", ["a", "b", "c"]],
  ])("moves a tab %s", (_name, id, before, expected) => {
    expect(moveBefore(IDS, id, before)).toEqual(expected);
  });

  it("shifts one place and refuses past either end or for a missing tab", () => {
    expect(shiftTab(IDS, "b", 1)).toEqual(["a", "c", "b"]);
    expect(shiftTab(IDS, "b", -1)).toEqual(["b", "a", "c"]);
    expect(shiftTab(IDS, "a", -1)).toBeNull();
    expect(shiftTab(IDS, "c", 1)).toBeNull();
    expect(shiftTab(IDS, "x", 1)).toBeNull();
  });
});
