import { describe, expect, it } from "vitest";
import { guideMaxHeight } from "./guide-height";

describe("guideMaxHeight", () => {
  it.each([
    ["the surface less the bar and a gap", 400, 32, 344],
    ["never above 480", 900, 32, 480],
    ["never below 80", 120, 32, 80],
  ])("%s", (_name, surface, bar, height) => {
    expect(guideMaxHeight(surface, bar)).toBe(height);
  });
});
