import { describe, expect, it } from "vitest";
import { dropPreview, edgeScrollStep, edgeZone, liftPosition, releaseReorder, tabDropTarget, type Box, type PaneBoxes, type TabDropTarget } from "./tab-drop";

const box = (left: number, top: number, right: number, bottom: number): Box => ({ left, top, right, bottom });

/** A pane with a 36 px tab bar on top and 100 px tabs 4 px apart. */
function pane(left: number, top: number, right: number, bottom: number, ids: string): PaneBoxes {
  return {
    pane: box(left, top, right, bottom),
    tabBar: box(left, top, right, top + 36),
    tabs: ids.split(" ").map((id, i) => ({ id, box: box(left + i * 104, top, left + i * 104 + 100, top + 36) })),
  };
}

// Side by side after a 200 px sidebar; a b c in pane 1 (tab middles 250, 354, 458), d e in pane 2 (750, 854).
const TWO = { window: { width: 1200, height: 800 }, panes: [pane(200, 0, 700, 800, "a b c"), pane(700, 0, 1200, 800, "d e")] };
const THREE = {
  window: { width: 1200, height: 800 },
  panes: [pane(0, 0, 400, 800, "a b c"), pane(400, 0, 800, 800, "d e"), pane(800, 0, 1200, 800, "f")],
};
// Stacked: pane 1 above pane 2.
const STACKED = { window: { width: 900, height: 900 }, panes: [pane(0, 0, 900, 450, "a b c"), pane(0, 450, 900, 900, "d e")] };
const JUST_WIDE = { ...STACKED, window: { width: 901, height: 900 } };

type Fixture = typeof TWO;
interface Drag {
  tab: string;
  source: number;
  sourceTabs: number;
  detachable?: boolean;
  dropSupport?: boolean;
}
const A: Drag = { tab: "a", source: 1, sourceTabs: 3 };

describe("tabDropTarget", () => {
  it.each<[string, Fixture, Drag, number, number, string, TabDropTarget]>([
    ["outside the window opens a note window", TWO, { ...A, detachable: true }, -1, 300, "Release to open in a new window", { kind: "new-window" }],
    ["outside the window, when the tab cannot leave, is no pane", TWO, A, 1200, 300, "Drop on a pane · Move outside for a new window", { kind: "none" }],
    ["beside the panes is no pane", TWO, A, 100, 300, "Drop on a pane · Move outside for a new window", { kind: "none" }],
    ["own tab bar reorders before the first tab whose middle is right", TWO, A, 400, 20, "Release to reorder tabs", { kind: "reorder", pane: 1, before: "c", index: 1 }],
    ["own tab bar just past its own middle stays put", TWO, A, 260, 20, "Release to reorder tabs", { kind: "reorder", pane: 1, before: "b", index: 0 }],
    ["12 px below its own tab bar still reorders, to the end", TWO, A, 600, 48, "Release to reorder tabs", { kind: "reorder", pane: 1, index: 2 }],
    ["13 px below is the rest of its own pane", TWO, A, 600, 49, "Drag to a pane edge to split · Another pane to join", { kind: "none" }],
    ["another tab bar moves before a tab", TWO, A, 820, 10, "Release to move tab to this pane", { kind: "move", pane: 2, before: "e" }],
    ["another tab bar past its tabs moves to the end", TWO, A, 1100, 10, "Release to move tab to this pane", { kind: "move", pane: 2 }],
    ["the rest of another pane moves to its end", TWO, A, 950, 400, "Release to move tab to this pane", { kind: "move", pane: 2 }],
    ["another pane's left edge splits before it", TWO, A, 750, 400, "Release for a new pane on the left", { kind: "split", pane: 2, edge: "before" }],
    ["its own pane's right edge splits after it", TWO, A, 650, 400, "Release for a new pane on the right", { kind: "split", pane: 1, edge: "after" }],
    ["its own pane's left edge splits before it", TWO, A, 210, 400, "Release for a new pane on the left", { kind: "split", pane: 1, edge: "before" }],
    ["a lone tab at its own pane's edge", TWO, { tab: "d", source: 2, sourceTabs: 1 }, 1190, 400, "Open another tab to split this pane", { kind: "none" }],
    ["a lone tab at another pane's edge splits", TWO, { tab: "d", source: 2, sourceTabs: 1 }, 650, 400, "Release for a new pane on the right", { kind: "split", pane: 1, edge: "after" }],
    ["at three panes, another pane's edge", THREE, A, 790, 400, "Up to three panes · Drop in another pane to join", { kind: "none" }],
    ["at three panes, its own pane's edge", THREE, A, 10, 400, "Up to three panes · Drop in another pane to join", { kind: "none" }],
    ["at three panes, another pane's middle still joins it", THREE, A, 600, 400, "Release to move tab to this pane", { kind: "move", pane: 2 }],
    ["at three panes, a lone tab splits elsewhere", THREE, { tab: "f", source: 3, sourceTabs: 1 }, 10, 400, "Release for a new pane on the left", { kind: "split", pane: 1, edge: "before" }],
    ["at three panes, a lone tab at its own edge", THREE, { tab: "f", source: 3, sourceTabs: 1 }, 1190, 400, "Open another tab to split this pane", { kind: "none" }],
    ["stacked, the top edge splits above", STACKED, A, 450, 60, "Release for a new pane above", { kind: "split", pane: 1, edge: "before" }],
    ["stacked, the bottom edge splits below", STACKED, A, 450, 440, "Release for a new pane below", { kind: "split", pane: 1, edge: "after" }],
    ["stacked, the lower pane's bottom edge", STACKED, A, 450, 880, "Release for a new pane below", { kind: "split", pane: 2, edge: "after" }],
    ["stacked, a side edge does not split", STACKED, A, 10, 300, "Drag to a pane edge to split · Another pane to join", { kind: "none" }],
    ["one pixel over 900 wide, panes sit side by side", JUST_WIDE, A, 10, 300, "Release for a new pane on the left", { kind: "split", pane: 1, edge: "before" }],
    ["without drop support, a pane", TWO, { ...A, dropSupport: false }, 950, 400, "Drag to arrange · Move outside for a new window", { kind: "none" }],
    ["without drop support, its own tab bar", TWO, { ...A, dropSupport: false }, 400, 20, "Drag to arrange · Move outside for a new window", { kind: "none" }],
    ["without drop support, outside", TWO, { ...A, dropSupport: false, detachable: true }, 600, 800, "Release to open in a new window", { kind: "new-window" }],
  ])("%s", (_, fixture, drag, x, y, caption, target) => {
    const drop = tabDropTarget({ ...fixture, ...drag, pointer: { x, y }, detachable: drag.detachable ?? false, dropSupport: drag.dropSupport ?? true });
    expect(drop).toEqual({ target, caption });
  });
});

describe("edgeZone", () => {
  it.each([
    ["88 px on a wide pane", box(0, 0, 1000, 300), false, 88],
    ["22 % of a narrow pane", box(0, 0, 300, 1000), false, 66],
    ["22 % of its height when stacked", box(0, 100, 1000, 300), true, 44],
  ])("%s", (_, pane, stacked, zone) => {
    expect(edgeZone(pane, stacked)).toBeCloseTo(zone);
  });
});

describe("releaseReorder", () => {
  const { tabBar, tabs } = TWO.panes[0]!;
  it.each<[string, string, number, number, ReturnType<typeof releaseReorder>]>([
    ["24 px below the list moves the last tab first", "c", 210, 60, { before: "a", index: 0 }],
    ["24 px above the list moves the first tab last", "a", 600, -24, { index: 2 }],
    ["25 px below is too far", "a", 600, 61, null],
    ["25 px above is too far", "a", 600, -25, null],
  ])("%s", (_, dragged, x, y, result) => {
    expect(releaseReorder({ x, y }, tabBar, tabs, dragged)).toEqual(result);
  });
});

describe("dropPreview", () => {
  it.each<[string, typeof TWO, TabDropTarget, Box | null]>([
    ["a move covers the pane", TWO, { kind: "move", pane: 2, before: "e" }, box(700, 0, 1200, 800)],
    ["a split before covers the left half", TWO, { kind: "split", pane: 1, edge: "before" }, box(200, 0, 450, 800)],
    ["a split after covers the right half", TWO, { kind: "split", pane: 2, edge: "after" }, box(950, 0, 1200, 800)],
    ["stacked, a split after covers the lower half", STACKED, { kind: "split", pane: 2, edge: "after" }, box(0, 675, 900, 900)],
    ["a reorder has none", TWO, { kind: "reorder", pane: 1, index: 0 }, null],
    ["a pane that is gone has none", TWO, { kind: "move", pane: 3 }, null],
  ])("%s", (_, fixture, target, preview) => {
    expect(dropPreview(target, fixture.panes, fixture.window)).toEqual(preview);
  });

  it("reads a measured box whose sides are getters, as a DOMRect's are", () => {
    const rect = Object.create({
      get left() {
        return 700;
      },
      get top() {
        return 0;
      },
      get right() {
        return 1200;
      },
      get bottom() {
        return 800;
      },
    }) as Box;
    const panes = TWO.panes.map((p, i) => (i === 1 ? { ...p, pane: rect } : p));
    expect(dropPreview({ kind: "move", pane: 2 }, panes, TWO.window)).toEqual(box(700, 0, 1200, 800));
    expect(dropPreview({ kind: "split", pane: 2, edge: "before" }, panes, TWO.window)).toEqual(box(700, 0, 950, 800));
  });
});

describe("liftPosition", () => {
  const window = { width: 1000, height: 700 };
  it.each([
    ["follows the pointer", 500, 300, 440, 312],
    ["stays 4 px in from the left and top", 20, -50, 4, 4],
    ["stays 240 px in from the right", 990, 300, 760, 312],
    ["stays 68 px up from the bottom", 500, 690, 440, 632],
  ])("%s", (_, x, y, left, top) => {
    expect(liftPosition({ x, y }, window)).toEqual({ x: left, y: top });
  });

  it("keeps the left and top margin in a window too small for the copy", () => {
    expect(liftPosition({ x: 150, y: 40 }, { width: 200, height: 60 })).toEqual({ x: 4, y: 4 });
  });
});

describe("edgeScrollStep", () => {
  const list = box(100, 0, 600, 36);
  it.each([
    ["nothing in the middle", 350, 18, 0],
    ["nothing at the zone's inner border", 564, 18, 0],
    ["a third of the depth into the end zone", 570, 18, 2],
    ["12 px at the very end", 600, 18, 12],
    ["at most 14 px past the end", 620, 18, 14],
    ["nothing once 36 px past the end", 637, 18, 0],
    ["backward near the start", 130, 18, -2],
    ["at most 14 px backward", 70, 18, -14],
    ["nothing above or below the list", 600, 40, 0],
  ])("%s", (_, x, y, step) => {
    expect(edgeScrollStep({ x, y }, list)).toBeCloseTo(step);
  });
});
