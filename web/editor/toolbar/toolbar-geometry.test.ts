import { describe, expect, it } from "vitest";
import { clampToPane, panelTop, toolbarAnchor, toolbarSize } from "./toolbar-geometry";

const box = (left: number, top: number, right: number, bottom: number) => ({ left, top, right, bottom });

describe("toolbar size", () => {
  it.each([
    // pane, window → width, height, buttons per row
    [1000, 1200, 408, 40, 12],
    [300, 1200, 284, 72, 8],
    [1000, 200, 184, 104, 5],
    [40, 1200, 24, 392, 1],
  ])("pane %i px, window %i px", (pane, win, width, height, perRow) => {
    expect(toolbarSize(pane, win)).toEqual({ width, height, perRow });
  });
});

describe("toolbar anchor", () => {
  const size = toolbarSize(1000, 1200); // 408 × 40
  const pane = box(0, 50, 1000, 700);

  it("sits centred 8 px above the selection when it fits below the pane's top", () => {
    const start = box(300, 200, 300, 220);
    const end = box(500, 200, 500, 220);
    expect(toolbarAnchor({ start, end, caret: end, size, pane })).toEqual({ left: 400 - 204, top: 152 });
  });

  it("goes one height plus 8 px under the caret when above would leave the pane", () => {
    const start = box(300, 90, 300, 110);
    const end = box(320, 130, 320, 150);
    expect(toolbarAnchor({ start, end, caret: end, size, pane })).toEqual({ left: 310 - 204, top: 158 });
  });
});

describe("clamp inside the pane", () => {
  const size = toolbarSize(1000, 1200);
  it.each([
    [-50, 300, 8, 300],
    [800, 300, 1000 - 8 - 408, 300],
    [100, 10, 100, 58],
    [100, 690, 100, 700 - 8 - 40],
  ])("(%i, %i) → (%i, %i)", (left, top, x, y) => {
    expect(clampToPane(left, top, size, box(0, 50, 1000, 700))).toEqual({ left: x, top: y });
  });
});

describe("menu and form top", () => {
  it.each([
    [100, 800, 108],
    [600, 800, 464],
    [100, 300, 8],
  ])("toolbar foot %i, window %i → %i", (bottom, height, top) => {
    expect(panelTop(bottom, height)).toBe(top);
  });
});
