import { describe, expect, it } from "vitest";
import { clearSelection, selectAll, selectRange, setVisible, toggleRow, type TreeSelection } from "./tree-selection";

const ROWS = ["a", "b", "c", "d", "e"];
const sel = (ids: string[], anchor: string | null = null, visible = ROWS): TreeSelection => ({ visible, ids, anchor });
const brief = (s: TreeSelection) => `${s.ids.join(" ") || "-"} @${s.anchor ?? "-"}`;

describe("setVisible", () => {
  it.each<[string, TreeSelection, string[], string]>([
    ["keeps rows still shown, in their new order", sel(["d", "b"], "b"), ["e", "d", "c", "b"], "d b @b"],
    ["drops rows that went away and forgets their anchor", sel(["b", "c"], "c"), ["a", "b"], "b @-"],
    ["forgets everything when nothing is shown", sel(["a"], "a"), [], "- @-"],
    ["keeps an anchor that is not selected but still shown", sel([], "c"), ROWS, "- @c"],
  ])("%s", (_, start, visible, expected) => {
    const next = setVisible(start, visible);
    expect(brief(next)).toBe(expected);
    expect(next.visible).toEqual(visible);
  });
});

describe("toggleRow", () => {
  it.each<[string, TreeSelection, string, string]>([
    ["adds a row and anchors it", sel(["d"], "d"), "b", "b d @b"],
    ["removes a selected row and still anchors it", sel(["b", "d"], "d"), "b", "d @b"],
    ["ignores a row that is not shown", sel(["b"], "b"), "zz", "b @b"],
  ])("%s", (_, start, id, expected) => {
    expect(brief(toggleRow(start, id))).toBe(expected);
  });
});

describe("selectRange", () => {
  it.each<[string, TreeSelection, string, boolean, string]>([
    ["replaces the selection with anchor..row", sel(["e"], "b"), "d", false, "b c d @b"],
    ["runs upwards as well", sel([], "d"), "b", false, "b c d @d"],
    ["adds to the selection with add", sel(["e"], "b"), "c", true, "b c e @b"],
    ["starts at the row itself without an anchor", sel(["a"]), "c", false, "c @c"],
    ["shrinks when moved back towards the anchor", sel(["b", "c", "d"], "b"), "c", false, "b c @b"],
    ["covers shown rows only", sel([], "a", ["a", "c", "e"]), "e", false, "a c e @a"],
    ["ignores a row that is not shown", sel(["a"], "a"), "zz", false, "a @a"],
  ])("%s", (_, start, id, add, expected) => {
    expect(brief(selectRange(start, id, add))).toBe(expected);
  });

  it("keeps extending from one anchor as Shift+Down walks on", () => {
    let s = toggleRow(sel([]), "b");
    s = selectRange(s, "c", false);
    s = selectRange(s, "d", false);
    expect(brief(s)).toBe("b c d @b");
  });
});

describe("selectAll and clearSelection", () => {
  it("selects every shown row with the anchor on the first, and clears again", () => {
    const all = selectAll(sel(["c"], "c"));
    expect(brief(all)).toBe("a b c d e @a");
    expect(brief(clearSelection(all))).toBe("- @-");
    expect(brief(selectAll(sel([], null, [])))).toBe("- @-");
  });
});
