import { describe, expect, it } from "vitest";
import { dayPhraseAt, durationAt, tokenize } from "./quick-words";

const TODAY = "2026-03-14"; // a Saturday

describe("durations", () => {
  it.each([
    ["90m", 90, 1],
    ["1,5h", 90, 1],
    ["1.5 h", 90, 2],
    ["2 ur", 120, 2],
    ["2 HOURS", 120, 2],
    ["1 hour", 60, 2],
    ["1d", 1440, 1],
    ["2 days", 2880, 2],
    ["10 min", 10, 2],
    ["45 mins", 45, 2],
    ["3 minutes", 3, 2],
    ["0,333h", 20, 1],
  ])("%j is %d minutes from %d tokens", (text, minutes, used) => {
    expect(durationAt(tokenize(text), 0)).toEqual({ value: minutes, used });
  });

  it.each(["2", "2 kg", "h", "1,5", "1.2.3h", "2 hrs", "-1h", ""])("%j is no duration", (text) => {
    expect(durationAt(tokenize(text), 0)).toBeUndefined();
  });
});

describe("day phrases", () => {
  it.each([
    ["today", "2026-03-14", 1],
    ["DANES", "2026-03-14", 1],
    ["Tomorrow", "2026-03-15", 1],
    ["jutri", "2026-03-15", 1],
    ["fri", "2026-03-20", 1],
    ["četrtek", "2026-03-19", 1],
    ["sat", "2026-03-21", 1],
    ["+3d", "2026-03-17", 1],
    ["+2W", "2026-03-28", 1],
    ["next week", "2026-03-16", 2],
    ["14.3.", "2026-03-14", 1],
    ["1.4.2027", "2027-04-01", 1],
    ["13. 3.", "2027-03-13", 2],
    ["14. 3", "2026-03-14", 2],
    ["14. 3. 2027", "2027-03-14", 3],
    ["14. 3 2027", "2026-03-14", 2],
    ["2026-04-01", "2026-04-01", 1],
  ])("%j is %s from %d tokens", (text, day, used) => {
    expect(dayPhraseAt(tokenize(text), 0, TODAY)).toEqual({ value: day, used });
  });

  it.each([
    "yesterday",
    "včeraj",
    "weekend",
    "tmr",
    "tod",
    "tom",
    "2.5",
    "14.3",
    "31.2.",
    "2026-02-30",
    "+1234d",
    "+2 w",
    "next month",
    "14 3",
    "14.",
    "pondeljek",
  ])("%j is no day", (text) => {
    expect(dayPhraseAt(tokenize(text), 0, TODAY)).toBeUndefined();
  });
});

describe("tokens", () => {
  it("keeps each run's offsets in the whole text, from a given start", () => {
    expect(tokenize("note:  a  bc\td", 5)).toEqual([
      { text: "a", start: 7, end: 8 },
      { text: "bc", start: 10, end: 12 },
      { text: "d", start: 13, end: 14 },
    ]);
  });
});
