import { describe, expect, it } from "vitest";
import { createAppClock } from "./clock";

describe("app clock", () => {
  it.each([
    ["2026-01-15T23:30:00.250Z", "2026-01-16T00:30:00"],
    ["2026-07-15T23:30:00Z", "2026-07-16T01:30:00"],
    // The hour that does not exist in spring, and the one that repeats in autumn.
    ["2026-03-29T01:00:00Z", "2026-03-29T03:00:00"],
    ["2026-10-25T00:30:00Z", "2026-10-25T02:30:00"],
    ["2026-10-25T01:30:00Z", "2026-10-25T02:30:00"],
  ])("reads %s as %s in Ljubljana", (real, wall) => {
    const clock = createAppClock(() => Date.parse(real));
    expect(clock.iso()).toBe(wall);
    expect(clock.today()).toBe(wall.slice(0, 10));
  });

  it("keeps the real milliseconds", () => {
    const clock = createAppClock(() => Date.parse("2026-01-15T23:30:00.250Z"));
    expect(clock.now()).toBe(Date.parse("2026-01-16T00:30:00.250Z"));
  });
});
