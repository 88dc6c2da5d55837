import { describe, expect, it } from "vitest";
import { suggestionScore } from "./suggestion-score";

describe("suggestionScore", () => {
  it.each([
    ["an empty query", "Budget", "", 1],
    ["a blank query", "Budget", "  ", 1],
    ["the name starts with it", "Budget 2026", "bud", 3],
    ["case and accents fold", "Šolski izlet", "SOL", 3],
    ["a word after a blank starts with it", "Home budget", "bud", 2],
    ["a word after a hyphen starts with it", "Ana-Marija", "mar", 2],
    ["the name holds it", "Rebudget", "bud", 1],
    ["no match", "Garden", "bud", 0],
  ])("%s", (_name, name, query, score) => {
    expect(suggestionScore(name, query)).toBe(score);
  });
});
