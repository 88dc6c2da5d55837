import { describe, expect, it } from "vitest";
import { closeTab, closeTabs, removeTab, type CloseScope } from "./close-tabs";
import { isEmptyTab } from "./tab-ids";
import { layoutOf, textOf } from "./test-layouts";

const GONE = "This tab or pane is no longer available.";

describe("removeTab", () => {
  it.each([
    ["a shown tab gives way to the one after it", "a b* c | d*", "b", "a c* | d*"],
    ["an emptied pane closes", "a* | b* | c*", "b", "a* | c*"],
    ["an emptied pane 1 closes too", "a* | b*", "a", "b*"],
    ["the last tab leaves one empty pane", "a*", "a", "_"],
    ["an unknown tab changes nothing", "a* | b*", "zz", "a* | b*"],
  ])("%s", (_, before, id, after) => {
    const result = removeTab(layoutOf(before), id);
    expect(textOf(result.layout)).toBe(after);
    expect(result.selected).toBe(1);
  });
});

describe("closeTab", () => {
  it.each([
    ["the tab at the closed one's place is shown", "a b* c", "b", "a c*", 1],
    ["closing the last tab shows the new last", "a b c*", "c", "a b*", 1],
    ["closing a tab that is not shown keeps the shown one", "a* b", "b", "a*", 1],
    ["pane 1 stays when emptied, for the library", "a*", "a", "_", 1],
    ["pane 1 stays when emptied beside pane 2", "a* | b*", "a", "_ | b*", 1],
    ["an emptied pane 2 closes and pane 3 takes its place", "a* | b* | c*", "b", "a* | c*", 1],
    ["an emptied pane 3 closes", "a* | b* | c*", "c", "a* | b*", 1],
    ["a pane keeping tabs stays selected", "a* | b* c | d*", "b", "a* | c* | d*", 2],
  ])("%s", (_, before, id, after, selected) => {
    const result = closeTab(layoutOf(before), id, ["p"]);
    expect(textOf(result.layout)).toBe(after);
    expect(result.selected).toBe(selected);
  });

  it.each([
    ["a pinned tab", "a* p", "p", ["p"], "Unpin this tab before closing it."],
    ["a pinned tab in pane 2", "a* | p*", "p", new Set(["p"]), "Unpin this tab before closing it."],
    ["a tab that is gone", "a*", "zz", [], GONE],
  ])("refuses %s", (_, before, id, pinned, message) => {
    expect(() => closeTab(layoutOf(before), id, pinned)).toThrow(new Error(message));
  });
});

describe("closeTabs", () => {
  it.each<[string, string, number, CloseScope, string, number]>([
    ["others keeps pins and the shown tab", "a p b* c q", 1, "others", "p b* q", 1],
    ["others when a pinned tab is shown", "a p* b", 1, "others", "p*", 1],
    ["others with nothing shown keeps only pins", "a p b", 1, "others", "p", 1],
    ["right keeps up to the shown tab and pins after it", "a p b* c q d", 1, "right", "a p b* q", 1],
    ["right with nothing shown closes nothing", "a b c", 1, "right", "a b c", 1],
    ["unpinned shows the last pin when the shown tab goes", "a p b* q", 1, "unpinned", "p q*", 1],
    ["unpinned keeps a shown pin", "a p* q b", 1, "unpinned", "p* q", 1],
    ["only the given pane changes", "a* b | c d* | e f*", 2, "others", "a* b | d* | e f*", 2],
    ["an emptied pane 2 goes and pane 3 takes its number", "a* | b c* | d*", 2, "unpinned", "a* | d*", 2],
    ["an emptied last pane goes and the new last is selected", "a* | b c*", 2, "unpinned", "a*", 1],
    ["an emptied pane 1 goes too", "a b* | c*", 1, "unpinned", "c*", 1],
  ])("%s", (_, before, pane, scope, after, selected) => {
    const result = closeTabs(layoutOf(before), pane, scope, ["p", "q"]);
    expect(textOf(result.layout)).toBe(after);
    expect(result.selected).toBe(selected);
  });

  it("leaves a single New tab when no pane is left", () => {
    const { layout, selected } = closeTabs(layoutOf("a b*"), 1, "unpinned", []);
    expect(layout).toHaveLength(1);
    const [only] = layout;
    expect(only?.ids).toHaveLength(1);
    expect(only?.active).toBe(only?.ids[0]);
    expect(isEmptyTab(only?.active ?? "")).toBe(true);
    expect(selected).toBe(1);
  });

  it.each([0, 3])("refuses pane %i when it is not open", (pane) => {
    expect(() => closeTabs(layoutOf("a* | b*"), pane, "others", [])).toThrow(new Error(GONE));
  });
});
