import { describe, expect, it } from "vitest";
import { dayPresets, monthDays, monthPresets, readTyped, yearMonths } from "./date-choices";

// A Saturday.
const TODAY = "2026-03-14";

describe("typed dates", () => {
  it.each([
    ["jutri", {}, { value: "2026-03-15", label: "tomorrow", detail: "Sun 15. 3." }],
    ["danes", {}, { value: "2026-03-14", label: "today", detail: "Sat 14. 3." }],
    ["fri", {}, { value: "2026-03-20", label: "Fri 20. 3." }],
    ["1. 11.", {}, { value: "2026-11-01", label: "Sun 1. 11." }],
    ["12. 10.", { near: TODAY }, { value: "2025-10-12", label: "Sun 12. 10. 2025" }],
    ["call mom", {}, { label: "Not a date" }],
    ["aug", { month: true }, { value: "2025-08", label: "Aug 2025", detail: "August 2025" }],
    ["2026-04", { month: true }, { value: "2026-04", label: "Apr", detail: "April 2026" }],
    ["jutri", { month: true }, { label: "Not a month" }],
  ])("%s %j", (text, options, expected) => {
    expect(readTyped(text, TODAY, options)).toEqual(expected);
  });

  it("says nothing about an empty field", () => {
    expect(readTyped("  ", TODAY, {})).toBeNull();
  });
});

describe("presets", () => {
  it.each([
    ["days ahead", undefined, [["Today", "2026-03-14", "Sat 14. 3."], ["Tomorrow", "2026-03-15", "Sun 15. 3."], ["This weekend", "2026-03-14", "Sat 14. 3."], ["Next week", "2026-03-16", "Mon 16. 3."]]],
    ["days near a past day", "2026-01-10", [["Today", "2026-03-14", "Sat 14. 3."], ["Yesterday", "2026-03-13", "Fri 13. 3."]]],
  ])("%s", (_, near, expected) => {
    expect(dayPresets(TODAY, near).map((p) => [p.label, p.value, p.hint])).toEqual(expected);
  });

  it("months: this one and the last, across a new year too", () => {
    expect(monthPresets(TODAY).map((p) => [p.label, p.value, p.hint])).toEqual([["This month", "2026-03", "Mar"], ["Last month", "2026-02", "Feb"]]);
    expect(monthPresets("2026-01-31").map((p) => p.value)).toEqual(["2026-01", "2025-12"]);
  });
});

describe("calendar views", () => {
  it("shows 42 days from the Monday on or before the first, with the month's own days, today, the pick and weekends marked", () => {
    const days = monthDays("2026-03", TODAY, "2026-03-20");
    expect(days).toHaveLength(42);
    expect([days[0]?.day, days[41]?.day]).toEqual(["2026-02-23", "2026-04-05"]);
    expect(days.filter((d) => d.inMonth)).toHaveLength(31);
    expect(days.filter((d) => d.today).map((d) => d.name)).toEqual(["Saturday, 14 March 2026"]);
    expect(days.filter((d) => d.picked).map((d) => d.day)).toEqual(["2026-03-20"]);
    expect(days.slice(0, 7).map((d) => d.weekend)).toEqual([false, false, false, false, false, true, true]);
  });

  it("starts a month that begins on a Monday with its first day", () => {
    expect(monthDays("2026-06", TODAY)[0]?.day).toBe("2026-06-01");
  });

  it("shows a year's twelve months, named with their year", () => {
    const months = yearMonths(2026, TODAY, "2026-01");
    expect(months.map((m) => m.name)).toHaveLength(12);
    expect(months[2]).toEqual({ month: "2026-03", name: "March 2026", short: "Mar", current: true, picked: false });
    expect(months.filter((m) => m.picked).map((m) => m.month)).toEqual(["2026-01"]);
  });
});
