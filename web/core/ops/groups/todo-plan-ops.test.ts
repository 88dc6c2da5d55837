import { describe, expect, it } from "vitest";
import type { VaultRecord } from "../../records/records";
import { note, rec, Runner } from "../test-vault";
import type { Actor, OpArgs } from "../types";
import { timeAt, todo, todoState } from "../../todos/todo-fixture";

function vault() {
  return todoState(
    todo("todo:call", "Call Ana", {}, { reminders: [{ key: "r1", offset: -15, fired: "2026-03-13T08:45:00" }] }),
    todo("todo:gift", "Buy a gift", { day: "2026-03-16" }, { reminders: [{ key: "r1", at: "2026-03-15T20:00:00" }] }),
    todo("todo:pay", "Pay rent", { day: "2026-03-16" }, { reminders: [{ key: "r1", at: "2026-03-16T08:00:00", snoozed: "2026-03-16T08:30:00" }] }),
    todo("todo:timed", "Dentist", { duration: 45 }, { ...timeAt("2026-03-16T08:00:00", "2026-03-16T08:45:00"), reminders: [{ key: "r1", at: "2026-03-16T07:30:00" }] }),
    todo("todo:meet", "Standup", {}, timeAt("2026-03-16T09:00:00", "2026-03-16T09:15:00", { calendar: "Work" })),
    todo("todo:free", "Read"),
    todo("todo:agent", "File taxes", {}, { reminders: [{ key: "r1", offset: -60, accept: false, by: { who: "agent/ovra" } }] }),
    note("note:plain", "folder:inbox", { title: "Plain note" }),
    rec("todo:g", "item", {
      title: "Review",
      task: { status: "todo", done: null },
      time: { start: "2026-03-16T10:00:00", end: "2026-03-16T11:00:00", allDay: false, source: "google", calendar: "Work" },
    }),
  );
}

const AGENT: Actor = { who: "agent/ovra" };
const runner = () => new Runner(vault());
const get = (r: Runner, id: string) => r.state.get(id) as VaultRecord;
const refusal = (code: string, message: string, field?: string) => expect.objectContaining({ name: "OpError", code, message, field });

function refuses(op: string, args: OpArgs, code: string, message: string, field?: string) {
  const r = runner();
  const before = r.state;
  expect(() => r.run(op, args)).toThrow(refusal(code, message, field));
  expect(r.state).toBe(before);
}

const activityOf = (result: { activity: { verb: string; text: string }[] }) => result.activity.map((a) => [a.verb, a.text]);

describe("todo.plan", () => {
  it.each<[string, OpArgs, string, string, Record<string, unknown>]>([
    [
      "a relative reminder follows an untimed day, its firing forgotten",
      { id: "todo:call", day: "2026-03-17" },
      "Planned Call Ana · Tue 17. 3. · reminder 08:45",
      "Planned for Tue 17. 3.",
      { task: { status: "todo", done: null, day: "2026-03-17" }, reminders: [{ key: "r1", offset: -15 }] },
    ],
    [
      "an absolute reminder on another day stays",
      { id: "todo:gift", day: "2026-03-18" },
      "Planned Buy a gift · Wed 18. 3. · reminder stays Sun 15. 3. 20:00",
      "Planned for Wed 18. 3.",
      { task: { day: "2026-03-18" }, reminders: [{ key: "r1", at: "2026-03-15T20:00:00" }] },
    ],
    [
      "an absolute reminder on the todo's day moves with it and loses its snooze",
      { id: "todo:pay", day: "2026-03-17", time: "10:00" },
      "Planned Pay rent · Tue 17. 3. 10:00 · reminder 08:00",
      "Planned for Tue 17. 3. 10:00",
      { task: { duration: 30 }, time: { start: "2026-03-17T10:00:00", end: "2026-03-17T10:30:00", source: "kora" }, reminders: [{ key: "r1", at: "2026-03-17T08:00:00" }] },
    ],
    [
      "a given duration shows as a range, and a timed reminder shifts by days and time",
      { id: "todo:timed", day: "2026-03-17", time: "09:00", duration: 60 },
      "Planned Dentist · Tue 17. 3. 09:00–10:00 · reminder 08:30",
      "Planned for Tue 17. 3. 09:00",
      { task: { duration: 60 }, time: { start: "2026-03-17T09:00:00", end: "2026-03-17T10:00:00" }, reminders: [{ key: "r1", at: "2026-03-17T08:30:00" }] },
    ],
    [
      "a timed todo planned untimed loses its time and keeps the day in its task",
      { id: "todo:timed", day: "2026-03-18", time: null },
      "Planned Dentist · Wed 18. 3. · reminder 07:30",
      "Planned for Wed 18. 3.",
      { task: { day: "2026-03-18", duration: 45 }, reminders: [{ key: "r1", at: "2026-03-18T07:30:00" }] },
    ],
    [
      "a calendar event keeps its own length",
      { id: "todo:meet", day: "2026-03-17" },
      "Planned Standup · Tue 17. 3. 09:00",
      "Planned for Tue 17. 3. 09:00",
      { time: { start: "2026-03-17T09:00:00", end: "2026-03-17T09:15:00", calendar: "Work" } },
    ],
    [
      "a reminder that would be past goes",
      { id: "todo:call", day: "2026-03-14", time: "10:05" },
      "Planned Call Ana · today 10:05 · reminder removed",
      "Planned for Sat 14. 3. 10:05",
      { task: { duration: 30 } },
    ],
  ])("%s", (_, args, toast, activity, expected) => {
    const r = runner();
    const result = r.run("todo.plan", args);
    expect(result.toast).toMatchObject({ text: toast, undo: true });
    expect(activityOf(result)).toEqual([["planned", activity]]);
    const after = get(r, args["id"] as string);
    expect(after).toMatchObject(expected);
    if (args["time"] === null) expect(after["time"]).toBeUndefined();
    if (toast.endsWith("reminder removed")) expect(after["reminders"]).toBeUndefined();
  });

  it.each<[OpArgs, string, string, string?]>([
    [{ id: "todo:free", day: "2026-02-30" }, "invalid", "Pick a day", "day"],
    [{ id: "todo:free" }, "invalid", "Pick a day", "day"],
    [{ id: "todo:free", day: "2026-03-17", time: "25:99" }, "invalid", "Bad time", "time"],
    [{ id: "todo:free", day: "2026-03-17", time: "9:00" }, "invalid", "Bad time", "time"],
    [{ id: "todo:free", day: "2026-03-17", duration: -5 }, "invalid", "Bad duration", "duration"],
    [{ id: "note:plain", day: "2026-03-17" }, "not-found", "Todo not found"],
    [{ id: "todo:g", day: "2026-03-17" }, "forbidden", "This event comes from Google Calendar. Change it there."],
  ])("refuses %j", (args, code, message, field) => refuses("todo.plan", args, code, message, field));
});

describe("todo.unplan", () => {
  it.each<[string, string, Record<string, unknown>]>([
    ["todo:call", "Unplanned Call Ana · reminder removed", { task: { status: "todo", done: null } }],
    ["todo:gift", "Unplanned Buy a gift · reminder stays Sun 15. 3. 20:00", { reminders: [{ key: "r1", at: "2026-03-15T20:00:00" }] }],
    ["todo:timed", "Unplanned Dentist · reminder stays Mon 16. 3. 07:30", { task: { duration: 45 } }],
  ])("%s", (id, toast, expected) => {
    const r = new Runner(vault());
    r.run("todo.plan", { id: "todo:call", day: "2026-03-17" });
    const result = r.run("todo.unplan", { id });
    expect(result.toast).toMatchObject({ text: toast, undo: true });
    expect(activityOf(result)).toEqual([["unplanned", "Removed the date"]]);
    const after = get(r, id);
    expect(after).toMatchObject(expected);
    expect(after["time"]).toBeUndefined();
    expect((after["task"] as Record<string, unknown>)["day"]).toBeUndefined();
    if (id === "todo:call") expect(after["reminders"]).toBeUndefined();
  });

  it("does nothing for a todo without a date", () => {
    const r = runner();
    const before = r.state;
    const result = r.run("todo.unplan", { id: "todo:free" });
    expect(r.state).toBe(before);
    expect(result.undoable).toBe(false);
  });
});

describe("todo.remind", () => {
  it.each<[string, OpArgs, Actor | undefined, unknown, string]>([
    ["sets an absolute reminder, clearing its firing", { id: "todo:call", reminder: { at: "2026-03-15T08:00" } }, undefined, [{ key: "r1", at: "2026-03-15T08:00:00" }], "Set a reminder"],
    ["marks the agent's reminder for acceptance", { id: "todo:free", reminder: { offset: -30 } }, AGENT, [{ key: "r1", offset: -30, accept: false }], "Set a reminder"],
    ["removes the reminder", { id: "todo:gift", reminder: null }, undefined, undefined, "Removed the reminder"],
  ])("%s", (_, args, actor, reminders, activity) => {
    const r = runner();
    const result = r.run("todo.remind", args, actor);
    expect(get(r, args["id"] as string)["reminders"]).toEqual(reminders);
    expect(activityOf(result)).toEqual([["reminder", activity]]);
    expect(result.toast).toBeUndefined();
  });

  it.each([[{ at: "tomorrow" }], [{ at: "2026-03-15T08:00", offset: 5 }], [{ offset: 1.5 }], ["soon"], [undefined]])("refuses the reminder %j", (reminder) => {
    refuses("todo.remind", { id: "todo:free", reminder }, "invalid", "Bad reminder", "reminder");
  });
});

describe("todo.snooze", () => {
  it.each<[string, string, string, unknown]>([
    ["todo:call", "2026-03-15T09:00", "Snoozed until tomorrow 09:00", [{ key: "r1", offset: -15, fired: "2026-03-13T08:45:00", snoozed: "2026-03-15T09:00:00" }]],
    ["todo:free", "2026-03-14T18:00:00", "Snoozed until today 18:00", [{ key: "r1", at: "2026-03-14T18:00:00" }]],
    ["todo:gift", "2026-03-23T09:00", "Snoozed until Mon 23. 3. 09:00", [{ key: "r1", at: "2026-03-15T20:00:00", snoozed: "2026-03-23T09:00:00" }]],
  ])("%s until %s", (id, until, toast, reminders) => {
    const r = runner();
    const result = r.run("todo.snooze", { id, until });
    expect(get(r, id)["reminders"]).toEqual(reminders);
    expect(result.toast).toMatchObject({ text: toast, undo: true });
    expect(activityOf(result)).toEqual([["snoozed", toast]]);
  });

  it.each([["2026-03-15"], ["2026-03-15T24:00"], ["2026-02-30T09:00"], ["later"]])("refuses %s", (until) => {
    refuses("todo.snooze", { id: "todo:call", until }, "invalid", "Pick when", "until");
  });
});

describe("todo.accept", () => {
  it("accepts the agent's reminder, and does nothing when none waits", () => {
    const r = runner();
    const result = r.run("todo.accept", { id: "todo:agent" });
    expect(get(r, "todo:agent")["reminders"]).toEqual([{ key: "r1", offset: -60, by: { who: "agent/ovra" } }]);
    expect(activityOf(result)).toEqual([["accepted", "Accepted the reminder"]]);
    const before = r.state;
    r.run("todo.accept", { id: "todo:agent" });
    r.run("todo.accept", { id: "todo:call" });
    expect(r.state).toBe(before);
  });
});
