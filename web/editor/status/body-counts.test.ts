import { describe, expect, it } from "vitest";
import { bodyCounts, charactersLabel, wordsLabel } from "./body-counts";

const embed = "![[zelno-attachment:a1]]";

describe("bodyCounts", () => {
  it.each([
    ["an empty body", "", 0, 0],
    ["one word", "word", 1, 4],
    ["words start with a letter or digit and go on through _ ’ ' -", "don't we’re self-made snake_case 2nd", 5, 36],
    ["markup is not a word", "## **a** - [ ] #tag @ana", 3, 24],
    ["Unicode letters make words", "Čebelnjak žužek", 2, 15],
    ["characters are code points", "😀 a", 1, 3],
    ["line breaks are characters", "a\nb", 2, 3],
    ["an embed line goes with its line break", `a\n${embed}\nb`, 2, 3],
    ["an embed on the last line goes with the break before it", `a\n${embed}`, 1, 1],
    ["an embed alone", embed, 0, 0],
    ["an embed reference inside a line stays", `see ${embed}`, 3, 28],
  ])("%s", (_name, text, words, characters) => {
    expect(bodyCounts(text)).toEqual({ words, characters });
  });
});

describe("count labels", () => {
  it.each([
    [0, "0 words", "0 characters"],
    [1, "1 word", "1 character"],
    [2, "2 words", "2 characters"],
    [12345, `${new Intl.NumberFormat().format(12345)} words`, `${new Intl.NumberFormat().format(12345)} characters`],
  ])("%i", (n, words, characters) => {
    expect([wordsLabel(n), charactersLabel(n)]).toEqual([words, characters]);
  });
});
