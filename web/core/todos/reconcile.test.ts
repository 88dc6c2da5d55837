import { describe, expect, it } from "vitest";
import { reconcileReminder, todoReminderMoment } from "./reconcile";
import { NOW } from "./todo-fixture";
import type { TodoView } from "./views";

type Plan = Pick<TodoView, "reminder" | "day" | "time">;

describe("a todo's reminder moment", () => {
  it.each<[Plan, string | undefined]>([
    [{}, undefined],
    [{ reminder: { at: "2026-03-20T07:00" } }, "2026-03-20T07:00:00"],
    [{ reminder: { offset: -15 } }, undefined],
    [{ reminder: { offset: -15 }, day: "2026-03-17" }, "2026-03-17T08:45:00"],
    [{ reminder: { offset: -60 }, day: "2026-03-17", time: "00:30" }, "2026-03-16T23:30:00"],
    [{ reminder: { offset: 1500 }, day: "2026-03-17", time: "23:00" }, "2026-03-19T00:00:00"],
  ])("%o: %s", (view, expected) => {
    expect(todoReminderMoment(view)).toBe(expected);
  });
});

const moved = (reminder: TodoView["reminder"]) => ({ reminder, fired: undefined, snoozed: undefined });
const REMOVED = { result: "removed", change: moved(undefined), suffix: " · reminder removed", line: "Reminder will be removed" };

describe("reconciling on a new plan", () => {
  it.each<[string, Plan, string | null, string | null, object]>([
    ["no reminder", { day: "2026-03-15" }, "2026-03-17", null, { result: "none", change: {}, suffix: "" }],
    ["relative, unplanned", { reminder: { offset: -15 }, day: "2026-03-15" }, null, null, REMOVED],
    [
      "relative, to an untimed day",
      { reminder: { offset: -15 }, day: "2026-03-15" },
      "2026-03-17",
      null,
      { result: "moved", change: moved({ offset: -15 }), moment: "2026-03-17T08:45:00", suffix: " · reminder 08:45", line: "Reminder moves to Tue 17. 3. 08:45" },
    ],
    [
      "relative, to a time",
      { reminder: { offset: -60 } },
      "2026-03-15",
      "17:00",
      { result: "moved", moment: "2026-03-15T16:00:00", suffix: " · reminder 16:00", line: "Reminder moves to tomorrow 16:00" },
    ],
    ["relative, onto the day before", { reminder: { offset: -1440 }, day: "2026-03-20" }, "2026-03-17", null, { result: "moved", suffix: " · reminder Mon 16. 3. 09:00" }],
    ["relative, the same plan", { reminder: { offset: -15 }, day: "2026-03-17" }, "2026-03-17", null, { result: "kept", change: {}, moment: "2026-03-17T08:45:00", suffix: " · reminder 08:45" }],
    ["relative, now in the past", { reminder: { offset: -15 }, day: "2026-03-17" }, "2026-03-14", null, REMOVED],
    [
      "absolute on another day than the todo",
      { reminder: { at: "2026-03-15T20:00:00" }, day: "2026-03-17" },
      "2026-03-18",
      null,
      { result: "stays", change: {}, moment: "2026-03-15T20:00:00", suffix: " · reminder stays Sun 15. 3. 20:00", line: "Reminder stays Sun 15. 3. 20:00" },
    ],
    ["absolute, the todo had no day", { reminder: { at: "2026-03-15T20:00:00" } }, "2026-03-15", null, { result: "stays" }],
    ["absolute, unplanned", { reminder: { at: "2026-03-15T20:00:00" }, day: "2026-03-15" }, null, null, { result: "stays" }],
    [
      "absolute on the todo's day moves by days",
      { reminder: { at: "2026-03-15T08:00:00" }, day: "2026-03-15", time: "17:00" },
      "2026-03-17",
      null,
      { result: "moved", change: moved({ at: "2026-03-17T08:00:00" }), suffix: " · reminder 08:00", line: "Reminder moves to Tue 17. 3. 08:00" },
    ],
    [
      "absolute, timed to timed, moves by days and time",
      { reminder: { at: "2026-03-15T16:30:00" }, day: "2026-03-15", time: "17:00" },
      "2026-03-16",
      "18:00",
      { result: "moved", moment: "2026-03-16T17:30:00", suffix: " · reminder 17:30" },
    ],
    ["absolute, unchanged", { reminder: { at: "2026-03-15T16:30:00" }, day: "2026-03-15", time: "17:00" }, "2026-03-15", "17:00", { result: "kept", change: {}, suffix: " · reminder 16:30" }],
    ["absolute, moved into the past", { reminder: { at: "2026-03-15T08:00:00" }, day: "2026-03-15" }, "2026-03-14", null, REMOVED],
  ])("%s", (_, view, day, time, expected) => {
    expect(reconcileReminder(view, day, time, NOW)).toMatchObject(expected);
  });
});
