import { describe, expect, it } from "vitest";
import { tabDensity, tabEndSpacer, tabListWidth, tabWidth } from "./tab-width";

describe("tab width", () => {
  it.each<[string, number, number, number | null | undefined, number]>([
    ["no tabs take the widest width", 500, 0, undefined, 148],
    ["no tabs in a cramped bar", 10, 0, undefined, 148],
    ["one tab never grows past 148", 900, 1, undefined, 148],
    ["four tabs sharing 596 px with three gaps", 596, 4, undefined, 146],
    ["four tabs with room to spare stop at 148", 620, 4, undefined, 148],
    ["three tabs share 300 px", 300, 3, undefined, (300 - 8) / 3],
    ["many tabs stop shrinking at 40 and overflow", 300, 10, undefined, 40],
    ["a bar narrower than 40 px gives its own width", 30, 2, undefined, 30],
    ["the available width counts as at least 28 px", 10, 2, undefined, 28],
    ["a held width keeps tabs from growing after a close", 300, 3, 72, 72],
    ["a held width never makes tabs wider", 300, 3, 120, (300 - 8) / 3],
    ["a held width applies to an empty bar too", 300, 0, 72, 72],
    ["a released hold (null) is no hold", 596, 4, null, 146],
  ])("%s", (_, available, count, held, width) => {
    expect(tabWidth(available, count, held)).toBeCloseTo(width, 9);
  });

  it("tabs that fit fill the bar exactly, gaps included", () => {
    for (const [available, count] of [[300, 3], [596, 4], [250, 5]] as const) {
      expect(tabListWidth(tabWidth(available, count), count)).toBeCloseTo(available, 9);
    }
    expect(tabListWidth(40, 10)).toBe(436);
    expect(tabListWidth(148, 0)).toBe(0);
  });
});

describe("tab density", () => {
  it.each([
    [40, true, true],
    [63.9, true, true],
    [64, false, true],
    [99.9, false, true],
    [100, false, false],
    [148, false, false],
  ])("%d px: dense %s, compact %s", (width, dense, compact) => {
    expect(tabDensity(width)).toEqual({ dense, compact });
  });
});

describe("end spacer of an overflowing tab list", () => {
  // Tabs 40 px wide step by 44 px.
  it.each<[string, number, number, number | null]>([
    ["tabs that fit need none", 0, 40, null],
    ["a list narrower than its bar needs none", -30, 40, null],
    ["an overflow of whole steps needs none", 88, 40, null],
    ["a sub-pixel overflow past whole steps is rounding", 88.4, 40, null],
    ["a sub-pixel shortfall of whole steps is rounding", 87.6, 40, null],
    ["the rest of a step, less the spacer's gap", 100, 40, 28],
    ["a missing 4 px is the gap alone", 84, 40, 0],
    ["a missing 3 px cannot hold the gap: one more step", 41, 40, 43],
    ["a missing 1 px cannot hold the gap: one more step", 43, 40, 41],
    ["fractional tab widths", 50, (300 - 8) / 3, (300 - 8) / 3 + 4 - 50 - 4],
  ])("%s", (_, overflow, width, spacer) => {
    const got = tabEndSpacer(overflow, width);
    if (spacer === null) expect(got).toBeNull();
    else expect(got).toBeCloseTo(spacer, 9);
  });

  it("always makes the scroll length a whole number of steps", () => {
    for (const width of [40, 97.5, 148]) {
      const step = width + 4;
      for (let overflow = 1; overflow < 3 * step; overflow += 0.5) {
        const spacer = tabEndSpacer(overflow, width);
        const scroll = spacer === null ? overflow : overflow + spacer + 4;
        const past = scroll % step;
        expect(Math.min(past, step - past), `overflow ${overflow}, width ${width}`).toBeLessThan(1);
        expect(spacer ?? 0).toBeGreaterThanOrEqual(0);
      }
    }
  });
});
