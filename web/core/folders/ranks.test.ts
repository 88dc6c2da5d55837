import { describe, expect, it } from "vitest";
import { rankBetween, ranksBetween, validRank } from "./ranks";

const SMALLEST = "A" + "0".repeat(26);
const DIGITS = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

describe("rankBetween", () => {
  it.each<[string | null | undefined, string | null | undefined, string]>([
    [null, null, "a0"],
    [undefined, undefined, "a0"],
    ["a0", "a1", "a0V"],
    ["a0", null, "a1"],
    [null, "a0", "Zz"],
    ["a0V", "a1", "a0l"],
    ["a1", "a0", "a2"],
    ["a1", "a1", "a2"],
    ["Zz", "a0", "ZzV"],
    ["az", null, "b00"],
    ["az", undefined, "b00"],
    [null, "b00", "az"],
    ["a0", "a001", "a000V"],
    ["Yzz", null, "Z0"],
    [null, "Z0", "Yzz"],
    [null, "a0V", "a0"],
    [null, `${SMALLEST}1`, `${SMALLEST}0V`],
    ["z" + "z".repeat(26), null, "z" + "z".repeat(26) + "V"],
  ])("between %s and %s is %s", (a, b, expected) => {
    expect(rankBetween(a, b)).toBe(expected);
  });

  it.each<[string | null, string | null, string]>([
    ["1a", null, "invalid rank head 1"],
    ["b0", null, "invalid rank b0"],
    [null, "Y1", "invalid rank Y1"],
  ])("between %s and %s fails with %s", (a, b, message) => {
    expect(() => rankBetween(a, b)).toThrow(message);
  });
});

describe("ranksBetween", () => {
  it.each<[string | null, string | null, number, string[]]>([
    ["a0", "a1", 3, ["a0G", "a0V", "a0l"]],
    ["a0", "a1", 5, ["a0G", "a0O", "a0V", "a0l", "a0t"]],
    ["a0", "a1", 1, ["a0V"]],
    ["a0", "a1", 0, []],
    ["a0", "a1", -2, []],
    [null, null, 2, ["a0", "a1"]],
  ])("between %s and %s, %i of them", (a, b, n, expected) => {
    expect(ranksBetween(a, b, n)).toEqual(expected);
  });
});

describe("validRank", () => {
  it.each<[string, boolean]>([
    ["a0", true],
    ["a0V", true],
    ["Zz", true],
    ["b00", true],
    [`${SMALLEST}1`, true],
    ["a00", false],
    ["a", false],
    [SMALLEST, false],
    ["", false],
    ["0a", false],
    ["a0-", false],
    ["a" + "1".repeat(64), false],
  ])("%s is %s", (rank, expected) => {
    expect(validRank(rank)).toBe(expected);
  });
});

// A fixed-seed generator, so a failure names a pair that can be run again.
function generator(seed: number): () => number {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

function randomRank(random: () => number): string {
  const pick = (chars: string) => chars.charAt(Math.floor(random() * chars.length));
  // Mostly heads near the middle, where ranks live, sometimes the far ends.
  const head = random() < 0.8 ? pick("XYZabc") : pick("ABCxyz");
  const length = head >= "a" ? head.charCodeAt(0) - 95 : 92 - head.charCodeAt(0);
  // Few digit values, so that neighbours and shared prefixes come up often.
  const digitSet = random() < 0.5 ? "01yz" : DIGITS;
  let rank = head;
  while (rank.length < length) rank += pick(digitSet);
  const fraction = Math.floor(random() * 6);
  for (let i = 0; i < fraction; i++) rank += pick(digitSet);
  rank = rank.length > length ? rank.replace(/0+$/, "") : rank;
  if (rank.length < length) rank = rank.padEnd(length, "0");
  return validRank(rank) ? rank : "a0";
}

describe("rank properties", () => {
  it("gives a valid rank strictly between any two ranks in order, and after or before any one", () => {
    const random = generator(20260314);
    for (let i = 0; i < 5000; i++) {
      const x = randomRank(random);
      const y = randomRank(random);
      if (x === y) continue;
      const [a, b] = x < y ? [x, y] : [y, x];
      const between = rankBetween(a, b);
      expect({ a, b, between, valid: validRank(between) }).toEqual({ a, b, between, valid: true });
      expect(a < between && between < b, `${a} < ${between} < ${b}`).toBe(true);
      const above = rankBetween(a, null);
      expect(validRank(above) && above > a, `${a} < ${above}`).toBe(true);
      const below = rankBetween(null, b);
      expect(validRank(below) && below < b, `${below} < ${b}`).toBe(true);
    }
  });

  it("spreads many ranks in order between two", () => {
    const random = generator(7);
    for (let i = 0; i < 200; i++) {
      const x = randomRank(random);
      const y = randomRank(random);
      if (x === y) continue;
      const [a, b] = x < y ? [x, y] : [y, x];
      const list = [a, ...ranksBetween(a, b, 7), b];
      for (let j = 1; j < list.length; j++) expect((list[j - 1] as string) < (list[j] as string)).toBe(true);
      expect(list.slice(1, -1).every(validRank)).toBe(true);
    }
  });
});
