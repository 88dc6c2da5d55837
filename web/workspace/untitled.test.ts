import { describe, expect, it } from "vitest";
import { nextUntitledTitle } from "./untitled";

describe("nextUntitledTitle", () => {
  it.each<[string[], string]>([
    [[], "Untitled"],
    [["Meeting", "Untitled 2"], "Untitled"],
    [["Untitled"], "Untitled 2"],
    [["Untitled", "Untitled 1"], "Untitled 2"],
    [["Untitled", "Untitled 2", "Untitled 4"], "Untitled 3"],
    // Compared as the vault compares titles: case, spacing and accents aside.
    [["  UNTITLED ", "untitled   2", "Úntitled 3"], "Untitled 4"],
    [["Untitled", "Untitled 2x", "Untitled 02"], "Untitled 2"],
  ])("%j → %s", (titles, expected) => {
    expect(nextUntitledTitle(titles)).toBe(expected);
  });

  it("takes any iterable of titles", () => {
    expect(nextUntitledTitle(new Set(["Untitled", "Untitled 2"]))).toBe("Untitled 3");
  });
});
