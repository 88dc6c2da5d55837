import { describe, expect, it } from "vitest";
import { moveTab, type TabTarget } from "./move-tab";
import { layoutOf, textOf } from "./test-layouts";

const GONE = "This tab or pane is no longer available.";

describe("moveTab", () => {
  it.each<[string, string, string, TabTarget, string, number]>([
    ["reorders within a pane", "a* b c", "c", { pane: 1, kind: "move", before: "a" }, "c* a b", 1],
    ["dropped before itself, stays put", "a b* c", "b", { pane: 1, kind: "move", before: "b" }, "a b* c", 1],
    ["joins another pane before a tab", "a* b | c*", "a", { pane: 2, kind: "move", before: "c" }, "b* | a* c", 2],
    ["joins another pane at its end", "a b* c | d*", "b", { pane: 2, kind: "move" }, "a c* | d b*", 2],
    ["an unknown `before` means the end", "a* b | c*", "b", { pane: 2, kind: "move", before: "zz" }, "a* | c b*", 2],
    ["the last shown tab leaves its pane on the new last", "a b* | c*", "b", { pane: 2, kind: "move" }, "a* | c b*", 2],
    ["an emptied pane closes and the next takes its place", "a* | b* | c*", "b", { pane: 3, kind: "move" }, "a* | c b*", 2],
    ["pane 1 on the library stays without a shown tab", "a b | c*", "a", { pane: 2, kind: "move", before: "c" }, "b | a* c", 2],
    ["splits off after its own pane", "a* b", "a", { pane: 1, kind: "split", edge: "after" }, "b* | a*", 2],
    ["splits off before its own pane", "a b* | c*", "a", { pane: 1, kind: "split", edge: "before" }, "a* | b* | c*", 1],
    ["a lone tab splits beside another pane", "a* b | c*", "c", { pane: 1, kind: "split", edge: "before" }, "c* | a* b", 1],
    ["at three panes, a lone tab may still split", "a* b | c* | d*", "d", { pane: 1, kind: "split", edge: "after" }, "a* b | d* | c*", 2],
  ])("%s", (_, before, id, target, after, selected) => {
    const result = moveTab(layoutOf(before), id, target);
    expect(textOf(result.layout)).toBe(after);
    expect(result.selected).toBe(selected);
  });

  it.each<[string, string, string, TabTarget, string]>([
    ["a tab that is gone", "a* | b*", "zz", { pane: 1, kind: "move" }, GONE],
    ["a pane that is gone", "a* b | c*", "a", { pane: 3, kind: "move" }, GONE],
    ["a split beside a pane that is gone", "a* b", "a", { pane: 2, kind: "split", edge: "after" }, GONE],
    ["pane 0", "a* b", "a", { pane: 0, kind: "move" }, GONE],
    ["a split of a lone tab onto its own pane, after", "a* | b*", "b", { pane: 2, kind: "split", edge: "after" }, "Open another tab before splitting this pane."],
    ["a split of a lone tab onto its own pane, before", "a*", "a", { pane: 1, kind: "split", edge: "before" }, "Open another tab before splitting this pane."],
    ["a fourth pane", "a* b | c* | d*", "a", { pane: 3, kind: "split", edge: "after" }, "Up to three note panes can be open."],
    ["a fourth pane from a secondary one", "a* | b* c | d*", "c", { pane: 1, kind: "split", edge: "before" }, "Up to three note panes can be open."],
  ])("refuses %s", (_, before, id, target, message) => {
    expect(() => moveTab(layoutOf(before), id, target)).toThrow(new Error(message));
  });
});
