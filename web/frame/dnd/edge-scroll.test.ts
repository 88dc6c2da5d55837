import { describe, expect, it } from "vitest";
import { edgeStep, type ScrollBox } from "./edge-scroll";

// A list 300 px high from y 100, scrolled part way.
const BOX: ScrollBox = { left: 0, right: 200, top: 100, bottom: 400, scrollTop: 50, maxScroll: 500 };

describe("edgeStep", () => {
  it.each<[string, number, number, Partial<ScrollBox>, number]>([
    ["the middle of the list", 100, 250, {}, 0],
    ["just inside the top zone", 100, 131, {}, -1],
    ["half way into the top zone", 100, 116, {}, -5],
    ["on the top edge", 100, 100, {}, -10],
    ["just above the list", 100, 80, {}, -10],
    ["far above the list", 100, 60, {}, 0],
    ["half way into the bottom zone", 100, 384, {}, 5],
    ["on the bottom edge", 100, 400, {}, 10],
    ["beside the list", 260, 390, {}, 0],
    ["the top when already at the top", 100, 100, { scrollTop: 0 }, 0],
    ["the bottom when already at the end", 100, 400, { scrollTop: 500 }, 0],
    ["a list shorter than both zones, nearer its top", 100, 105, { top: 100, bottom: 140 }, -9],
  ])("%s", (_, x, y, box, step) => {
    expect(edgeStep(x, y, { ...BOX, ...box })).toBe(step);
  });
});
