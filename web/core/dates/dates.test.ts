import { describe, expect, it } from "vitest";
import {
  addDays,
  addMinutes,
  addMonths,
  countToTimestamp,
  daysBetween,
  firstOfMonth,
  makeDay,
  minutesOfTime,
  parseCount,
  timeOfMinutes,
  validDay,
  weekday,
  weekStart,
} from "./dates";

describe("wall-clock counts", () => {
  it.each([
    ["2026-03-14", Date.UTC(2026, 2, 14)],
    ["2026-03-14T09:30", Date.UTC(2026, 2, 14, 9, 30)],
    ["2026-03-14 09:30:15", Date.UTC(2026, 2, 14, 9, 30, 15)],
    ["2028-02-29T23:59:59", Date.UTC(2028, 1, 29, 23, 59, 59)],
  ])("reads %s as universal time", (text, count) => {
    expect(parseCount(text)).toBe(count);
  });

  it.each(["2026-02-30", "2027-02-29", "2026-13-01", "2026-03-14T24:00", "2026-03-14T09:60", "14. 3.", "2026-3-14", ""])(
    "gives no number for %j rather than rolling over",
    (text) => {
      expect(parseCount(text)).toBeUndefined();
    },
  );

  it("writes a count back as a 19-character timestamp", () => {
    expect(countToTimestamp(Date.UTC(2026, 2, 14, 9, 5))).toBe("2026-03-14T09:05:00");
  });

  it("pads years below 1000 and keeps years below 100 as written", () => {
    expect(makeDay(12, 3, 4)).toBe("0012-03-04");
    expect(addDays("0099-12-31", 1)).toBe("0100-01-01");
  });
});

describe("valid day", () => {
  it.each([
    ["2026-03-14", true],
    ["2028-02-29", true],
    ["2026-02-29", false],
    ["2026-02-30", false],
    ["2026-00-10", false],
    ["2026-03-14T09:00", false],
    ["26-03-14", false],
  ])("%s → %s", (text, valid) => {
    expect(validDay(text)).toBe(valid);
  });
});

describe("arithmetic", () => {
  it.each([
    ["2026-03-14", 1, "2026-03-15"],
    ["2026-03-14", -14, "2026-02-28"],
    ["2026-03-14T23:30:00", 1, "2026-03-15"],
    ["2026-03-28", 2, "2026-03-30"], // across the spring clock change: still whole days
    ["2026-12-31", 1, "2027-01-01"],
  ])("add days: %s + %i = %s", (day, n, expected) => {
    expect(addDays(day, n)).toBe(expected);
  });

  it.each([
    ["2026-03-14T23:50:00", 20, "2026-03-15T00:10:00"],
    ["2026-03-14", 90, "2026-03-14T01:30:00"],
    ["2026-03-15T00:10", -20, "2026-03-14T23:50:00"],
  ])("add minutes: %s + %i = %s", (value, n, expected) => {
    expect(addMinutes(value, n)).toBe(expected);
  });

  it.each([
    ["2026-01-31", 1, "2026-02-28"],
    ["2028-01-31", 1, "2028-02-29"],
    ["2026-03-31", -1, "2026-02-28"],
    ["2026-03-14", 12, "2027-03-14"],
    ["2026-01-15", -13, "2024-12-15"],
    ["2026-08-31", 1, "2026-09-30"],
  ])("add months: %s + %i = %s", (day, n, expected) => {
    expect(addMonths(day, n)).toBe(expected);
  });

  it.each([
    ["2026-03-14", "2026-03-16", 2],
    ["2026-03-16", "2026-03-14", -2],
    ["2026-03-14T23:59:00", "2026-03-15T00:01:00", 1],
    ["2026-01-01", "2027-01-01", 365],
  ])("days between %s and %s: %i", (a, b, n) => {
    expect(daysBetween(a, b)).toBe(n);
  });

  it.each([
    ["2026-03-14", 6, "2026-03-09"],
    ["2026-03-15", 0, "2026-03-09"],
    ["2026-03-16", 1, "2026-03-16"],
    ["2026-03-01", 0, "2026-02-23"],
  ])("%s is weekday %i in the week of %s", (day, wd, monday) => {
    expect(weekday(day)).toBe(wd);
    expect(weekStart(day)).toBe(monday);
  });

  it("finds the first of the month", () => {
    expect(firstOfMonth("2026-03-14")).toBe("2026-03-01");
    expect(firstOfMonth("2026-03-14T09:00:00")).toBe("2026-03-01");
  });

  it("refuses text that is not a date instead of computing with NaN", () => {
    expect(() => addDays("2026-02-30", 1)).toThrow(RangeError);
    expect(() => addMinutes("soon", 5)).toThrow(RangeError);
  });
});

describe("times and minutes", () => {
  it.each([
    ["09:30", 570],
    ["23:59", 1439],
    ["07", 420],
    ["", 0],
  ])("minutes of %j: %i", (time, minutes) => {
    expect(minutesOfTime(time)).toBe(minutes);
  });

  it.each([
    [570, "09:30"],
    [89.6, "01:30"],
    [-5, "00:00"],
    [1500, "23:59"],
    [Number.NaN, "00:00"],
  ])("time of %d minutes: %s", (minutes, time) => {
    expect(timeOfMinutes(minutes)).toBe(time);
  });
});
