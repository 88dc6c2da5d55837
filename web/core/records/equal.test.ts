import { describe, expect, it } from "vitest";
import { structurallyEqual } from "./equal";

describe("structurallyEqual", () => {
  it.each([
    [1, 1, true],
    ["a", "a", true],
    [null, null, true],
    [null, {}, false],
    [{ a: 1, b: [1, { c: 2 }] }, { b: [1, { c: 2 }], a: 1 }, true],
    [{ a: 1, b: undefined }, { a: 1 }, true],
    [{ a: 1 }, { a: 1, b: 2 }, false],
    [{ a: undefined }, { b: undefined }, true],
    [[1, 2], [1, 2, 3], false],
    [[], {}, false],
    [{ 0: "x" }, ["x"], false],
    [NaN, NaN, false],
  ])("%j vs %j → %s", (a, b, expected) => {
    expect(structurallyEqual(a, b)).toBe(expected);
    expect(structurallyEqual(b, a)).toBe(expected);
  });
});
