import { describe, expect, it } from "vitest";
import { closeTabs } from "./close-tabs";
import { moveTab } from "./move-tab";
import { paneMenu, paneMenuLabel, tabMenu, type MenuEntry, type PaneMenuInput } from "./tab-menus";
import { layoutOf, textOf } from "./test-layouts";

const BLANK = "note:empty-00000000-0000-0000-0000-000000000000";

/** "Label", "Label — reason when disabled", "Label (hint)", or "---". */
const summary = (entries: readonly MenuEntry<unknown>[]) =>
  entries.map((e) => ("separator" in e ? "---" : `${e.label}${e.hint ? ` (${e.hint})` : ""}${e.disabled ? ` — ${e.disabled}` : ""}`));

describe("tabMenu", () => {
  it.each<[string, string, string, string[], boolean, string[]]>([
    ["a shown tab of the only pane", "a* b c", "a", [], false, ["Move to new pane", "Pin tab", "Open in side pane — Already visible in a pane."]],
    [
      "a hidden pinned tab beside a second pane, with note windows",
      "a* b | c*",
      "b",
      ["b"],
      true,
      ["Move to pane 2", "Move to new pane", "Unpin tab", "Open in side pane", "Open in new window", "Move to new window"],
    ],
    [
      "a tab at three panes",
      "a* | b* c | d*",
      "c",
      [],
      false,
      ["Move to pane 1", "Move to pane 3", "Move to new pane — Up to three panes are open.", "Pin tab", "Open in side pane — Three panes are already open."],
    ],
    ["the lone tab of pane 2", "a* b | c*", "c", [], false, ["Move to pane 1", "Move to new pane — Open another tab first.", "Pin tab", "Open in side pane — Already visible in a pane."]],
    ["the only open tab", "a*", "a", [], false, ["Move to new pane — Open another tab first.", "Pin tab", "Open in side pane — Already visible in a pane."]],
    ["a New tab has none", `a ${BLANK}*`, BLANK, [], true, []],
    ["a tab no pane holds has none", "a*", "zz", [], true, []],
  ])("%s", (_, layout, id, pinned, noteWindows, entries) => {
    expect(summary(tabMenu({ layout: layoutOf(layout), id, pinned, noteWindows }))).toEqual(entries);
  });

  it.each([
    ["a* b c", "a"],
    ["a* b | c*", "a"],
    ["a* b | c*", "c"],
    ["a* | b* c | d*", "c"],
    ["a* | b* | c*", "b"],
    ["a*", "a"],
  ])("in %s, the move entries of %s are enabled exactly when the move succeeds", (text, id) => {
    const layout = layoutOf(text);
    for (const e of tabMenu({ layout, id, pinned: [], noteWindows: false })) {
      if ("separator" in e || e.action.op !== "move") continue;
      const target = e.action.target;
      const succeeds = (() => {
        try {
          moveTab(layout, id, target);
          return true;
        } catch {
          return false;
        }
      })();
      expect({ label: e.label, succeeds }).toEqual({ label: e.label, succeeds: e.disabled === false });
    }
  });
});

describe("paneMenu", () => {
  const basic = (layout: string, pane: number, pinned: string[] = []): PaneMenuInput => ({ layout: layoutOf(layout), pane, pinned, noteWindows: false });
  const closing = (input: PaneMenuInput) => summary(paneMenu(input)).filter((line) => line.startsWith("Close"));

  it("lists the entries of a pane with nothing to refuse, the later features left out", () => {
    expect(summary(paneMenu(basic("a b* c", 1)))).toEqual([
      "New tab",
      "New note",
      "Open new pane",
      "---",
      "Close other tabs",
      "Close tabs to the right",
      "Close all unpinned tabs",
      "---",
      "Keyboard shortcuts",
    ]);
  });

  it("lists every entry of a secondary pane at three panes, with note windows and the app's commands", () => {
    const input: PaneMenuInput = {
      ...basic("a* | b* | c*", 2),
      noteWindows: true,
      focusMode: false,
      allNotes: true,
      settings: true,
      appCommands: [
        { id: "backup", label: "Back up" },
        { id: "lock", label: "Lock", hint: "Ctrl/⌘ Shift L", disabled: "Busy" },
      ],
    };
    expect(summary(paneMenu(input))).toEqual([
      "New tab",
      "New note",
      "Open new pane — Up to three panes are open.",
      "Open active tab in new window",
      "---",
      "Close other tabs — No other unpinned tabs.",
      "Close tabs to the right — No unpinned tabs to the right.",
      "Close all unpinned tabs",
      "Close pane (Move its tabs into another pane)",
      "Close other panes (Keep all tabs in this pane)",
      "---",
      "Enter focus mode",
      "Keyboard shortcuts",
      "All notes",
      "Settings",
      "---",
      "Back up",
      "Lock (Ctrl/⌘ Shift L) — Busy",
    ]);
  });

  it.each<[string, string, number, string[], string[]]>([
    ["pins left of the shown tab", "p a b*", 1, ["p"], ["Close other tabs", "Close tabs to the right — No unpinned tabs to the right.", "Close all unpinned tabs"]],
    ["only pins beside the shown tab", "p q a*", 1, ["p", "q"], ["Close other tabs — No other unpinned tabs.", "Close tabs to the right — No unpinned tabs to the right.", "Close all unpinned tabs"]],
    ["only pins", "p* q", 1, ["p", "q"], ["Close other tabs — No other unpinned tabs.", "Close tabs to the right — No unpinned tabs to the right.", "Close all unpinned tabs — No unpinned tabs."]],
    ["pane 1 on the library", "a b | c*", 1, [], ["Close other tabs — No active note tab.", "Close tabs to the right — No unpinned tabs to the right.", "Close all unpinned tabs", "Close pane (Move its tabs into another pane)", "Close other panes (Keep all tabs in this pane)"]],
  ])("refuses closing tabs with %s", (_, layout, pane, pinned, entries) => {
    expect(closing(basic(layout, pane, pinned))).toEqual(entries);
  });

  it.each([
    ["a* b c", 1],
    ["a b c*", 1],
    ["a b* c", 1],
    ["p a* b", 1],
    ["p q a*", 1],
    ["p* q", 1],
    ["a* | p b* c", 2],
    ["a* | b* p", 2],
  ])("in %s, pane %i's close entries are enabled exactly when they close a tab", (text, pane) => {
    const layout = layoutOf(text);
    for (const e of paneMenu({ layout, pane, pinned: ["p", "q"], noteWindows: false })) {
      if ("separator" in e || e.action.op !== "close-tabs") continue;
      const closes = textOf(closeTabs(layout, pane, e.action.scope, ["p", "q"]).layout) !== text;
      expect({ label: e.label, closes }).toEqual({ label: e.label, closes: e.disabled === false });
    }
  });

  it.each([
    [true, "Exit focus mode"],
    [false, "Enter focus mode"],
  ])("names the focus mode entry for focus mode %s", (focusMode, label) => {
    expect(summary(paneMenu({ ...basic("a*", 1), focusMode }))).toContain(label);
  });

  it("has no entries for a pane that is gone", () => {
    expect(paneMenu(basic("a*", 2))).toEqual([]);
  });

  it.each([
    [1, "First pane actions"],
    [2, "Second pane actions"],
    [3, "Third pane actions"],
  ])("names pane %i's menu", (pane, label) => {
    expect(paneMenuLabel(pane)).toBe(label);
  });
});
