import { describe, expect, it } from "vitest";
import { nextOccurrence } from "./partial-date";

describe("next occurrence of a partial date", () => {
  it.each([
    ["--03-14", "2026-03-14", { day: "2026-03-14" }],
    ["--03-13", "2026-03-14", { day: "2027-03-13" }],
    ["1990-05-01", "2026-03-14", { day: "2026-05-01", age: 36 }],
    ["1990-01-01", "2026-03-14", { day: "2027-01-01", age: 37 }],
    ["--02-29", "2026-01-10", { day: "2026-02-28" }],
    ["2000-02-29", "2028-01-10", { day: "2028-02-29", age: 28 }],
    ["--02-29", "2026-03-01", { day: "2027-02-28" }],
  ])("%s next comes round from %s on %j", (partial, from, occurrence) => {
    expect(nextOccurrence(partial, from)).toEqual(occurrence);
  });

  it.each(["--02-30", "1999-02-29", "--13-01", "14. 3."])("%s is no date and never comes round", (partial) => {
    expect(nextOccurrence(partial, "2026-03-14")).toBeUndefined();
  });
});
