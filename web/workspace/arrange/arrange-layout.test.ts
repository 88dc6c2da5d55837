import { describe, expect, it } from "vitest";
import type { Placement } from "../tree-placement";
import { arrangeLayout, baseLayout, evenSpans, shiftFor, slotFor, stackedSpans, throughSlot, type ArrangeRow } from "./arrange-layout";

const H = 20;
const ROWS: ArrangeRow[] = [
  { id: "folder:root", kind: "folder", depth: 0 }, //  0
  { id: "folder:ideas", kind: "folder", depth: 1 }, // 20
  { id: "folder:deep", kind: "folder", depth: 2 }, //  40
  { id: "note:d", kind: "note", depth: 3 }, //         60
  { id: "note:b", kind: "note", depth: 2 }, //         80
  { id: "folder:delo", kind: "folder", depth: 1 }, //  100
  { id: "note:x", kind: "note", depth: 2 }, //         120
];
const spans = evenSpans(ROWS.length, H);

const valid = (where: "inside" | "before" | "after", row: string | null): Placement => ({ valid: true, folder: "folder:ideas", where, row, caption: "" });

describe("arrangeLayout", () => {
  it("folds a dragged folder's own rows into its row, and only those", () => {
    const layout = arrangeLayout(baseLayout(ROWS, spans), "folder:ideas");
    expect(layout.rows.map((row) => `${row.id} ${row.top}+${row.height}`)).toEqual([
      "folder:root 0+20",
      "folder:ideas 20+80",
      "folder:delo 100+20",
      "note:x 120+20",
    ]);
    expect([...layout.hidden]).toEqual(["folder:deep", "note:d", "note:b"]);
    expect(layout.index.get("note:x")).toBe(6);
  });

  it("keeps every row of a dragged note", () => {
    expect(arrangeLayout(baseLayout(ROWS, spans), "note:b").rows).toHaveLength(ROWS.length);
  });

  it("stacks rows of their own heights: folders 30 px, notes 44 px", () => {
    const mixed = stackedSpans(ROWS.length, (i) => (ROWS[i]!.kind === "folder" ? 30 : 44));
    const layout = arrangeLayout(baseLayout(ROWS, mixed), "folder:deep");
    expect(layout.rows.map((row) => `${row.id} ${row.top}+${row.height}`).slice(2, 5)).toEqual(["folder:deep 60+74", "note:b 134+44", "folder:delo 178+30"]);
  });
});

describe("slotFor", () => {
  const layout = arrangeLayout(baseLayout(ROWS, spans), "note:x");
  it.each<[string, Placement, { top: number; depth: number } | null]>([
    ["before a row: at its top, at its depth", valid("before", "folder:deep"), { top: 40, depth: 2 }],
    ["after a note: at its bottom", valid("after", "note:b"), { top: 100, depth: 2 }],
    ["after an open folder: below everything in it", valid("after", "folder:ideas"), { top: 100, depth: 1 }],
    ["empty space: after the last row, one level in", valid("inside", null), { top: 140, depth: 1 }],
    ["into a folder's row: no slot", valid("inside", "folder:delo"), null],
    ["an invalid placement: no slot", { valid: false, caption: "" }, null],
  ])("%s", (_, placement, expected) => {
    const slot = slotFor(layout, placement, 24, 1);
    expect(slot && { top: slot.top, depth: slot.depth }).toEqual(expected);
  });
});

describe("the slot's room", () => {
  const slot = { top: 40, height: 24, depth: 2 };
  it.each<[number, number | null]>([
    [39, 39],
    [40, null],
    [63, null],
    [64, 40],
    [100, 76],
  ])("a pointer at %i stands at %s in the rows' terms", (y, expected) => {
    expect(throughSlot(y, slot)).toBe(expected);
  });

  it("moves the rows from the slot down, and no others", () => {
    expect([20, 40, 60].map((top) => shiftFor(top, slot))).toEqual([0, 24, 24]);
    expect(shiftFor(60, null)).toBe(0);
  });
});
