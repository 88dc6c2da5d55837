import { describe, expect, it } from "vitest";
import { closePane, joinPanes, showInPane } from "./panes";
import { layoutOf, textOf } from "./test-layouts";

const GONE = "This tab or pane is no longer available.";
const VISIBLE = "This note is already visible in another pane.";

describe("closePane", () => {
  it.each([
    ["pane 2's tabs join pane 1", "a* | b* c", 2, "a* b c"],
    ["closing pane 2 makes pane 3 the second", "a* | b* | c*", 2, "a* b | c*"],
    ["closing pane 3", "a* | b* | c* d", 3, "a* c d | b*"],
    ["closing pane 1 hands its tabs to pane 2", "a* b | c* | d*", 1, "c* a b | d*"],
    ["pane 1 on the library shows what the closed pane showed", "a | b* c", 2, "a b* c"],
  ])("%s", (_, before, pane, after) => {
    const result = closePane(layoutOf(before), pane);
    expect(textOf(result.layout)).toBe(after);
    expect(result.selected).toBe(1);
  });

  it.each([
    ["the only pane", "a* b", 1],
    ["a pane that is not open", "a* | b*", 3],
  ])("refuses %s", (_, before, pane) => {
    expect(() => closePane(layoutOf(before), pane)).toThrow(new Error(GONE));
  });
});

describe("joinPanes", () => {
  it.each([
    ["keeps pane order and this pane's shown tab", "a* | b* c | d*", 2, "a b* c d"],
    ["from pane 1, as split view turns off: every tab falls back to pane 1", "a* | b* c | d*", 1, "a* b c d"],
    ["from pane 1 on the library, nothing is shown", "a | b* | c*", 1, "a b c"],
  ])("%s", (_, before, pane, after) => {
    const result = joinPanes(layoutOf(before), pane);
    expect(textOf(result.layout)).toBe(after);
    expect(result.selected).toBe(1);
  });

  it("refuses a pane that is not open", () => {
    expect(() => joinPanes(layoutOf("a* | b*"), 3)).toThrow(new Error(GONE));
  });
});

describe("showInPane", () => {
  it.each([
    ["moves a pane 1 tab over", "a* b | c*", 2, "b", "a* | c b*", 2],
    ["takes a tab from the other secondary pane", "a* | c* | d* e", 2, "e", "a* | c e* | d*", 2],
    ["shows a tab already in the pane", "a* | c* x", 2, "x", "a* | c x*", 2],
    ["opens a note that had no tab", "a* | b* | c*", 3, "x", "a* | b* | c x*", 3],
    ["keeps an emptied pane 1, which shows the library", "x | c*", 2, "x", "_ | c x*", 2],
    ["leaves a note it already shows as it is", "a* | c*", 2, "c", "a* | c*", 2],
  ])("%s", (_, before, pane, id, after, selected) => {
    const result = showInPane(layoutOf(before), pane, id);
    expect(textOf(result.layout)).toBe(after);
    expect(result.selected).toBe(selected);
  });

  it.each([
    ["a note pane 1 shows", "a* | c*", 2, "a", VISIBLE],
    ["a note the other secondary pane shows", "a* | b* | c*", 2, "c", VISIBLE],
    ["pane 1 as the target", "a* b | c*", 1, "b", GONE],
    ["a pane that is not open", "a* b | c*", 3, "b", GONE],
  ])("refuses %s", (_, before, pane, id, message) => {
    expect(() => showInPane(layoutOf(before), pane, id)).toThrow(new Error(message));
  });
});
