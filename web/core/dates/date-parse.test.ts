import { describe, expect, it } from "vitest";
import { parseDay,
  parseDayRange,
  parseMonth,
  parseTime,
  weekdayLookup,
} from "./date-parse";

const today = "2026-03-14"; // a Saturday

describe("day parser", () => {
  it.each([
    ["today", "2026-03-14"],
    ["danes", "2026-03-14"],
    ["tod", "2026-03-14"],
    ["  Today ", "2026-03-14"],
    ["tomorrow", "2026-03-15"],
    ["jutri", "2026-03-15"],
    ["tmr", "2026-03-15"],
    ["tom", "2026-03-15"],
    ["yesterday", "2026-03-13"],
    ["včeraj", "2026-03-13"],
    ["VČERAJ", "2026-03-13"],
    ["next week", "2026-03-16"],
    ["weekend", "2026-03-14"],
    ["this weekend", "2026-03-14"],
  ])("word %j → %s", (text, day) => {
    expect(parseDay(text, today)).toBe(day);
  });

  it.each([
    [["sun", "sunday", "ned", "nedelja"], "2026-03-15"],
    [["mon", "monday", "pon", "ponedeljek"], "2026-03-16"],
    [["tue", "tues", "tuesday", "tor", "torek"], "2026-03-17"],
    [["wed", "wednesday", "sre", "sreda"], "2026-03-18"],
    [["thu", "thur", "thurs", "thursday", "čet", "cet", "četrtek", "cetrtek", "Četrtek"], "2026-03-19"],
    [["fri", "friday", "pet", "petek"], "2026-03-20"],
    [["sat", "saturday", "sob", "sobota"], "2026-03-21"], // today's own weekday: a week later
  ])("weekday words %j → %s", (words, day) => {
    for (const word of words) expect(parseDay(word, today), word).toBe(day);
  });

  it.each([
    ["+2w", "2026-03-28"],
    ["+3 d", "2026-03-17"],
    ["+0d", "2026-03-14"],
    ["+365d", "2027-03-14"],
    ["2026-04-01", "2026-04-01"],
    ["14. 3.", "2026-03-14"],
    ["16.3", "2026-03-16"],
    ["13. 3.", "2027-03-13"],
    ["2. 1. 2027", "2027-01-02"],
    ["2.1.2027", "2027-01-02"],
    ["2. 1 2027", "2027-01-02"],
    ["29. 2. 2028", "2028-02-29"],
    ["1. 1. 2020", "2020-01-01"],
  ])("numeric and relative %j → %s", (text, day) => {
    expect(parseDay(text, today)).toBe(day);
  });

  it.each([
    "",
    "   ",
    "vceraj", // the Slovenian word only counts with its č
    "soon",
    "next  week",
    "+1000d",
    "+2m",
    "2026-02-29",
    "2026-02-30",
    "31. 2.",
    "29. 2.", // not in this year, and not moved to a later one
    "29. 2. 2027",
    "32. 1.",
    "1. 13.",
    "9.30",
    "14.32026",
    "monday morning",
  ])("%j gives nothing", (text) => {
    expect(parseDay(text, today)).toBeUndefined();
  });

  it.each([
    ["weekend", "2026-03-11", "2026-03-14"],
    ["weekend", "2026-03-15", "2026-03-15"],
    ["next week", "2026-03-15", "2026-03-16"],
    ["next week", "2026-03-16", "2026-03-23"],
    ["mon", "2026-03-16", "2026-03-23"],
    ["14. 3.", "2026-03-15", "2027-03-14"],
    ["29. 2.", "2028-01-10", "2028-02-29"],
    ["29. 2.", "2027-03-01", undefined],
  ])("%j on %s → %s", (text, on, day) => {
    expect(parseDay(text, on)).toBe(day);
  });

  it.each([
    ["3. 1.", "2026-12-20", "2027-01-03"],
    ["20. 12.", "2027-01-03", "2026-12-20"],
    ["14. 3.", "2026-03-20", "2026-03-14"],
    ["1. 10.", "2026-03-14", "2025-10-01"],
    ["29. 2.", "2027-03-01", "2028-02-29"],
    ["30. 2.", "2027-03-01", undefined],
    ["2. 1. 2030", "2026-03-14", "2030-01-02"],
  ])("%j near %s → %s", (text, near, day) => {
    expect(parseDay(text, today, near)).toBe(day);
  });

  it("looks weekday words up whole and in any case", () => {
    expect(weekdayLookup("PET")).toBe(5);
    expect(weekdayLookup("Četrtek")).toBe(4);
    expect(weekdayLookup("petk")).toBeUndefined();
    expect(weekdayLookup("toString")).toBeUndefined();
  });
});

describe("month parser", () => {
  it.each([
    ["2026-4", "2026-04"],
    ["2027-04", "2027-04"],
    ["3.2027", "2027-03"],
    ["3 / 2027", "2027-03"],
    ["4", "2026-04"],
    ["5.", "2025-05"],
    ["12", "2025-12"],
    ["1", "2026-01"],
    ["apr", "2026-04"],
    ["april", "2026-04"],
    ["may", "2025-05"],
    ["maj", "2025-05"],
    ["Mar.", "2026-03"],
    ["marec 2027", "2027-03"],
    ["januar", "2026-01"],
    ["feb. 2024", "2024-02"],
    ["  Sept    2026 ", "2026-09"],
    ["avg", "2025-08"],
    ["okt 2026", "2026-10"],
  ])("%j → %s", (text, month) => {
    expect(parseMonth(text, today)).toBe(month);
  });

  it.each(["", "0", "13", "2026-13", "2026-0", "13.2026", "mart", "jan2026", "constructor"])("%j gives nothing", (text) => {
    expect(parseMonth(text, today)).toBeUndefined();
  });

  it("counts next month as this year in December", () => {
    expect(parseMonth("jan", "2026-12-05")).toBe("2026-01");
    expect(parseMonth("dec", "2026-11-05")).toBe("2026-12");
  });
});

describe("time parser", () => {
  it.each([
    ["9.30", "09:30"],
    ["09:30", "09:30"],
    ["9h", "09:00"],
    ["17h", "17:00"],
    [" 7:15 ", "07:15"],
    ["0:00", "00:00"],
    ["23:59", "23:59"],
  ])("%j → %s", (text, time) => {
    expect(parseTime(text)).toBe(time);
  });

  it.each(["24:00", "9:60", "25h", "99.99", "9:5", "930", "9 h", "9", "123:00", "9:30 am", ""])(
    "%j is not a time",
    (text) => {
      expect(parseTime(text)).toBeUndefined();
    },
  );
});

const typeMessage = "Type one or two dates, like 1. 10. – 31. 10.";
const orderMessage = "The first date is after the second.";

describe("day-range parser", () => {
  it.each([
    ["1. 10. – 31. 10.", "2025-10-01..2025-10-31"],
    ["1.10.-31.10.", "2025-10-01..2025-10-31"],
    ["1. 10. .. 31. 10.", "2025-10-01..2025-10-31"],
    ["1. 4. — 30. 4.", "2026-04-01..2026-04-30"],
    ["2026-03-01 - 2026-03-31", "2026-03-01..2026-03-31"],
    ["2026-03-01–2026-03-31", "2026-03-01..2026-03-31"],
    ["20. 12. – 3. 1.", "2025-12-20..2026-01-03"],
    ["today - +2w", "2026-03-14..2026-03-28"],
    ["14. 3.", "2026-03-14..2026-03-14"],
    ["2026-03-01", "2026-03-01..2026-03-01"],
    ["14. 3. –", "2026-03-14.."],
    ["– 31. 3.", "..2026-03-31"],
  ])("%j → %s", (text, span) => {
    const result = parseDayRange(text, today);
    expect(result.ok && result.span).toBe(span);
  });

  it.each([
    ["31. 10. – 1. 10.", orderMessage],
    ["tomorrow – today", orderMessage],
    ["2026-03-31 - 2026-03-01", orderMessage],
    ["", typeMessage],
    ["–", typeMessage],
    ["soon", typeMessage],
    ["1. 3. – later", typeMessage],
    ["1. 3. – 2. 3. – 3. 3.", typeMessage],
    ["31. 2. – 3. 3.", typeMessage],
  ])("%j fails with %j", (text, message) => {
    expect(parseDayRange(text, today)).toEqual({ ok: false, message });
  });
});
