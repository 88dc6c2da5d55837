import { describe, expect, it } from "vitest";
import { acceptSuggestion, removeChip } from "./quick-edits";
import { quickParse } from "./quick-parse";
import { quickState, TODAY } from "./quick-test-vault";

const state = quickState();
const LINES = [
  "Call Alex #home fri 17:00 remind 1h",
  "pay rent every month due 1. 4. for 2 hours",
  "remind at 9.30 buy milk next week",
  "kosilo pet 12:00 za 1,5h #odd @ana",
];

describe("removing a chip", () => {
  const cases = LINES.flatMap((line) => quickParse(line, TODAY, state).chips.map((chip) => [line, chip.raw, chip] as const));

  it.each(cases)("%j without %j reads the quoted text as title words", (line, raw, chip) => {
    const text = removeChip(line, chip);
    expect(text).toBe(line.replace(raw, `"${raw}"`));
    const parse = quickParse(text, TODAY, state);
    expect(parse.title).toContain(`"${raw}"`);
    expect(parse.chips.filter((c) => c.kind === chip.kind)).toEqual([]);
  });
});

describe("accepting the suggestion", () => {
  it.each([
    ["lunch with ana.", "lunch with @ana."],
    ["Ana, call back tomorrow", "@ana, call back tomorrow"],
    ["meet zan at #home", "meet @zk at #home"],
  ])("%j becomes %j, which links the person", (line, expected) => {
    const suggestion = quickParse(line, TODAY, state).suggestion;
    expect(suggestion).toBeDefined();
    const text = acceptSuggestion(line, suggestion!);
    expect(text).toBe(expected);
    const parse = quickParse(text, TODAY, state);
    expect(parse.people).toEqual([suggestion!.id]);
    expect(parse.suggestion).toBeUndefined();
  });
});
