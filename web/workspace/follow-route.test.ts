import { describe, expect, it } from "vitest";
import { followRoute } from "./follow-route";
import { layoutOf, textOf } from "./test-layouts";

const NEW = "note:empty-0f8e2a44-3c1b-4d2e-9a7f-5b6c7d8e9f01";

describe("followRoute", () => {
  it.each<[string, string, string | null, string]>([
    ["shows an open tab", "a* b", "b", "a b*"],
    ["opens a note without a tab at the end", "a* b", "x", "a b x*"],
    ["starts pane 1 when there is none", "", "x", "x*"],
    ["a route without a note shows nothing in pane 1", "a* b", null, "a b"],
    ["a New tab page pane 1 showed stays a tab", `a ${NEW}*`, "x", `a ${NEW} x*`],
    ["takes a tab from pane 2 that it did not show", "a* | b* c", "c", "a c* | b*"],
    ["pane 2 then shows its last tab, not the neighbour", "a* | b c* d", "c", "a c* | b d*"],
    ["pane 3 takes pane 2's place when pane 2 empties", "a* | c* | d* e", "c", "a c* | d* e"],
    ["pane 3 shows its last tab", "a* | b* | c d* e", "d", "a d* | b* | c e*"],
    ["pane 3 closes when it empties", "a* | b* | d*", "d", "a d* | b*"],
    ["a route without a note leaves panes 2 and 3 alone", "a* | b* | c*", null, "a | b* | c*"],
  ])("%s", (_, before, note, after) => {
    expect(textOf(followRoute(layoutOf(before), note))).toBe(after);
  });
});
