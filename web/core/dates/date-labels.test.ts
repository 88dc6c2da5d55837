import { describe, expect, it } from "vitest";
import {
  dailyNoteTitle,
  dayLabel,
  dayRangeLabel,
  durationLabel,
  headingDayLabel,
  longDate,
  monthLabel,
  numericDate,
  relativeDay,
  shortPastDay,
} from "./date-labels";

const today = "2026-03-14"; // a Saturday

describe("day labels", () => {
  it.each([
    ["2026-03-16", today, "16. 3."],
    ["2027-01-02", today, "2. 1. 2027"],
    ["2026-03-16", undefined, "16. 3. 2026"],
    ["2026-12-31T23:00:00", today, "31. 12."],
  ])("numeric date of %s (reference %s): %s", (day, reference, label) => {
    expect(numericDate(day, reference)).toBe(label);
  });

  it.each([
    ["2026-03-16", "Mon 16. 3."],
    ["2026-03-14", "Sat 14. 3."],
    ["2027-01-02", "Sat 2. 1. 2027"],
  ])("day label of %s: %s", (day, label) => {
    expect(dayLabel(day, today)).toBe(label);
  });

  it.each([
    ["2026-03-14", "today"],
    ["2026-03-15", "tomorrow"],
    ["2026-03-13", "Fri 13. 3."],
    ["2026-03-17", "Tue 17. 3."],
  ])("relative day of %s: %s", (day, label) => {
    expect(relativeDay(day, today)).toBe(label);
  });

  it.each([
    ["2026-03-14", undefined, "Today"],
    ["2026-03-15", "09:00", "Tomorrow 09:00"],
    ["2026-03-17", "10:00", "Tue 10:00"],
    ["2026-03-20", undefined, "Fri"],
    ["2026-03-21", undefined, "Sat 21. 3."],
    ["2026-03-13", "18:30", "Fri 13. 3. 18:30"],
    ["2027-01-05", undefined, "Tue 5. 1. 2027"],
    [undefined, "07:45", "07:45"],
    [undefined, undefined, ""],
  ])("heading day label of %s %s: %j", (day, time, label) => {
    expect(headingDayLabel(day, time, today)).toBe(label);
  });

  it.each([
    ["2026-03-14", "today"],
    ["2026-03-12", "Thu"],
    ["2026-03-08", "Sun"],
    ["2026-03-07", "7. 3."],
    ["2025-12-24", "24. 12. 2025"],
    ["2026-03-15", "15. 3."],
  ])("short past day of %s: %s", (day, label) => {
    expect(shortPastDay(day, today)).toBe(label);
  });

  it("writes daily note titles and long dates", () => {
    expect(dailyNoteTitle("2026-03-14")).toBe("Sat 14 Mar");
    expect(dailyNoteTitle("2026-09-01")).toBe("Tue 1 Sep");
    expect(longDate("2026-03-14")).toBe("Saturday, 14 March 2026");
    expect(longDate("2027-01-03")).toBe("Sunday, 3 January 2027");
  });

  it("shows text that is not a date as it is", () => {
    expect(dayLabel("2026-02-30", today)).toBe("2026-02-30");
    expect(headingDayLabel("someday", "09:00", today)).toBe("someday 09:00");
  });
});

describe("month and range labels", () => {
  it.each([
    ["2026-03", today, "Mar"],
    ["2027-01", today, "Jan 2027"],
    ["2026-03-14", today, "Mar"],
    ["2026-03", undefined, "Mar 2026"],
  ])("month label of %s (reference %s): %s", (month, reference, label) => {
    expect(monthLabel(month, reference)).toBe(label);
  });

  it.each([
    ["2026-03-09", "2026-03-15", today, "9.–15. 3."],
    ["2026-02-23", "2026-03-01", today, "23. 2.–1. 3."],
    ["2027-03-01", "2027-03-07", today, "1.–7. 3. 2027"],
    ["2027-02-22", "2027-03-01", today, "22. 2.–1. 3. 2027"],
    ["2026-12-28", "2027-01-03", today, "28. 12. 2026–3. 1. 2027"],
    ["2026-03-09", "2026-03-15", undefined, "9.–15. 3. 2026"],
  ])("day range label of %s to %s: %s", (from, to, reference, label) => {
    expect(dayRangeLabel(from, to, reference)).toBe(label);
  });
});

describe("durations", () => {
  it.each([
    [0, "0 min"],
    [45, "45 min"],
    [59, "59 min"],
    [60, "1 h"],
    [90, "1 h 30"],
    [125, "2 h 05"],
    [600, "10 h"],
    [89.6, "1 h 30"],
  ])("%d minutes: %s", (minutes, label) => {
    expect(durationLabel(minutes)).toBe(label);
  });
});
