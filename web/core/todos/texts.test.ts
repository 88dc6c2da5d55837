import { describe, expect, it } from "vitest";
import { reminderPart, statusToast, truncate32, truncate48, whenPart } from "./texts";
import { TODAY } from "./todo-fixture";

describe("truncation", () => {
  it.each([
    ["32 characters stay", "a".repeat(32), "a".repeat(32)],
    ["33 become 31 and …", "a".repeat(33), `${"a".repeat(31)}…`],
    ["blanks before the cut go", "Prepare the quarterly financial report", "Prepare the quarterly financial…"],
    ["characters, not code units", "😀".repeat(33), `${"😀".repeat(31)}…`],
  ])("to 32: %s", (_, text, expected) => {
    expect(truncate32(text)).toBe(expected);
  });

  it.each([
    ["48 characters stay", "b".repeat(48), "b".repeat(48)],
    ["49 become 47 and …, blanks kept", `${"b".repeat(46)} bc`, `${"b".repeat(46)} …`],
  ])("to 48: %s", (_, text, expected) => {
    expect(truncate48(text)).toBe(expected);
  });
});

describe("when-part", () => {
  it.each([
    [{}, false, "no date"],
    [{ day: "2026-03-15" }, false, "tomorrow"],
    [{ day: "2026-03-15", time: "09:00", duration: 30 }, false, "tomorrow 09:00"],
    [{ day: "2026-03-17", time: "09:00", duration: 90 }, true, "Tue 17. 3. 09:00–10:30"],
    [{ day: "2026-03-14", time: "23:30", duration: 60 }, true, "today 23:30–00:30"],
    [{ day: "2026-03-17", duration: 90 }, true, "Tue 17. 3."],
    [{ day: "2027-01-04" }, false, "Mon 4. 1. 2027"],
  ])("%o, explicit duration %s: %s", (when, explicit, expected) => {
    expect(whenPart(when, TODAY, explicit)).toBe(expected);
  });

  it.each([
    ["2026-03-15T08:45:00", "2026-03-15", "reminder 08:45"],
    ["2026-03-15T20:00:00", "2026-03-17", "reminder Sun 15. 3. 20:00"],
    ["2026-03-15T20:00:00", undefined, "reminder Sun 15. 3. 20:00"],
  ])("reminder part of %s for a todo on %s", (moment, day, expected) => {
    expect(reminderPart(moment, day, TODAY)).toBe(expected);
  });
});

describe("status toast", () => {
  it.each([
    ["todo", "done", "Done · Prepare the quarterly financial…"],
    ["done", "waiting", "Reopened Prepare the quarterly financial… · Waiting"],
    ["todo", "doing", "Moved Prepare the quarterly financial… to Doing"],
    ["doing", "todo", "Moved Prepare the quarterly financial… to To do"],
  ] as const)("%s to %s", (from, to, expected) => {
    expect(statusToast("Prepare the quarterly financial report", from, to)).toBe(expected);
  });
});
