import { describe, expect, it } from "vitest";
import type { VaultRecord } from "../../records/records";
import type { VaultState } from "../../state/vault-state";
import { timeAt, todo, todoState } from "../../todos/todo-fixture";
import { note, rec, Runner } from "../test-vault";
import type { OpArgs } from "../types";
import { checkTime, ENDS_BEFORE_START } from "./time-check";

const OUTSIDE = "This event comes from Google Calendar. Change it there.";
const refusal = (code: string, message: string, field?: string) => expect.objectContaining({ name: "OpError", code, message, field });

function refuses(state: VaultState, op: string, args: OpArgs, code: string, message: string, field?: string) {
  const runner = new Runner(state);
  expect(() => runner.run(op, args)).toThrow(refusal(code, message, field));
  expect(runner.state).toBe(state);
}

const get = (runner: Runner, id: string) => runner.state.get(id) as VaultRecord;

describe("checkTime", () => {
  it.each([
    ["a timed span, stored to the minute", "2026-03-14T09:00", "2026-03-14T10:30:15", false, { start: "2026-03-14T09:00:00", end: "2026-03-14T10:30:00", allDay: false }],
    ["a timed span across midnight", "2026-03-14T23:00:00", "2026-03-15T01:00:00", false, { start: "2026-03-14T23:00:00", end: "2026-03-15T01:00:00", allDay: false }],
    ["whole days, stored as days", "2026-03-14T09:00:00", "2026-03-16T00:00:00", true, { start: "2026-03-14", end: "2026-03-16", allDay: true }],
    ["a whole day without a usable end", "2026-03-14", "soon", true, { start: "2026-03-14", end: "2026-03-15", allDay: true }],
  ])("takes %s", (_name, start, end, allDay, checked) => {
    expect(checkTime(start, end, allDay)).toEqual(checked);
  });

  it.each([
    ["no start", undefined, "2026-03-14T10:00", false, "Pick a day", "start"],
    ["a day that does not exist", "2026-02-30T09:00", "2026-02-30T10:00", false, "Pick a day", "start"],
    ["a clock time that does not exist", "2026-03-14T25:99", "2026-03-14T26:00", false, "Pick a start and an end time", "start"],
    ["a timed start without a clock time", "2026-03-14", "2026-03-14T10:00", false, "Pick a start and an end time", "start"],
    ["an end day that does not exist", "2026-03-14T09:00", "2026-03-32T10:00", false, "Pick a start and an end time", "start"],
    ["an end at the start", "2026-03-14T10:00", "2026-03-14T10:00", false, ENDS_BEFORE_START, "end"],
    ["an end before the start", "2026-03-14T10:00", "2026-03-13T11:00", false, ENDS_BEFORE_START, "end"],
    ["a whole-day end on the start day", "2026-03-14", "2026-03-14", true, ENDS_BEFORE_START, "end"],
  ])("refuses %s", (_name, start, end, allDay, message, field) => {
    expect(() => checkTime(start, end, allDay)).toThrow(refusal("invalid", message, field));
  });
});

describe("time.set", () => {
  const state = () =>
    todoState(
      todo("todo:call", "Call Ana", { day: "2026-03-14", duration: 15 }),
      note("note:plan", "folder:inbox", { title: "Plan" }),
      rec("event:lunch", "item", { title: "Lunch", ...timeAt("2026-03-14T12:00:00", "2026-03-14T13:00:00", { calendar: "Personal", location: "Bistro" }) }),
      rec("event:g", "item", { title: "Standup", ...timeAt("2026-03-14T09:00:00", "2026-03-14T09:15:00", { source: "google", calendar: "Work" }) }),
    );

  it("gives a todo a time of its own: the day moves into the time, the length into the task", () => {
    const runner = new Runner(state());
    const result = runner.run("time.set", { id: "todo:call", start: "2026-03-15T17:00", end: "2026-03-15T17:45" });
    expect(get(runner, "todo:call")).toMatchObject({
      task: { status: "todo", done: null, duration: 45 },
      time: { start: "2026-03-15T17:00:00", end: "2026-03-15T17:45:00", allDay: false, source: "kora" },
    });
    expect(get(runner, "todo:call")["task"]).not.toHaveProperty("day");
    expect(get(runner, "todo:call")["time"]).not.toHaveProperty("calendar");
    expect(result.activity).toEqual([expect.objectContaining({ verb: "planned", subject: "todo:call", text: "Set the time to Sun 15. 3. 17:00" })]);
    expect(result.toast).toEqual({ text: "Added a time to Call Ana · Sun 15. 3. 17:00", undo: true });
  });

  it.each([
    ["a note becomes an event on Personal", "note:plan", { start: "2026-03-20", allDay: true }, { start: "2026-03-20", end: "2026-03-21", allDay: true, source: "kora", calendar: "Personal" }, "Added a time to Plan · Fri 20. 3."],
    [
      "an event moves and keeps its calendar and details",
      "event:lunch",
      { start: "2026-03-16T12:30", end: "2026-03-16T13:30" },
      { start: "2026-03-16T12:30:00", end: "2026-03-16T13:30:00", allDay: false, source: "kora", calendar: "Personal", location: "Bistro" },
      "Moved Lunch · Mon 16. 3. 12:30",
    ],
  ])("%s", (_name, id, args, time, toast) => {
    const runner = new Runner(state());
    const result = runner.run("time.set", { id, ...args });
    expect(get(runner, id)["time"]).toEqual(time);
    expect(result.toast?.text).toBe(toast);
  });

  it.each([
    ["an outside event", { id: "event:g", start: "2026-03-16T09:00", end: "2026-03-16T10:00" }, "forbidden", OUTSIDE, undefined],
    ["a record that is not an item", { id: "person:ana", start: "2026-03-16T09:00", end: "2026-03-16T10:00" }, "invalid", "Only items have a time", undefined],
    ["a record that does not exist", { id: "todo:gone", start: "2026-03-16T09:00", end: "2026-03-16T10:00" }, "not-found", "Record not found", undefined],
    ["a clock time that does not exist", { id: "todo:call", start: "2026-03-16T24:00", end: "2026-03-16T25:00" }, "invalid", "Pick a start and an end time", "start"],
  ])("refuses %s", (_name, args, code, message, field) => refuses(state(), "time.set", args, code, message, field));
});

describe("time.clear", () => {
  const relative = { key: "r1", offset: -15 };
  const absolute = { key: "r1", at: "2026-03-15T08:00:00" };
  const timed = timeAt("2026-03-15T17:00:00", "2026-03-15T18:00:00");
  const event = { ...timed, time: { ...timed.time, calendar: "Personal" } };

  it.each([
    [
      "an event with an absolute reminder keeps the item and its reminder",
      rec("event:e", "item", { title: "Dentist", ...event, reminders: [absolute] }),
      "Removed the time · still has its reminders",
      { reminders: [absolute] },
    ],
    [
      "a timed todo loses its relative reminder and keeps the day",
      todo("todo:t", "Call Ana", { duration: 60 }, { ...timed, reminders: [relative] }),
      "Removed the time and its reminder · todo on Sun 15. 3.",
      { task: { status: "todo", done: null, duration: 60, day: "2026-03-15" } },
    ],
    [
      "a timed todo without a reminder is still a todo",
      todo("todo:t", "Call Ana", {}, timed),
      "Removed the time · still a todo on Sun 15. 3.",
      { task: { status: "todo", done: null, day: "2026-03-15" } },
    ],
    [
      "a note keeps a handled relative reminder and one that counts from a deadline",
      note("note:n", "folder:inbox", { title: "Plan", ...event, reminders: [{ ...relative, handled: "2026-03-14T09:00:00" }, { key: "r2", offset: 0, from: "deadline" }] }),
      "Removed the time · still in Notes",
      { reminders: [{ ...relative, handled: "2026-03-14T09:00:00" }, { key: "r2", offset: 0, from: "deadline" }] },
    ],
  ])("%s", (_name, item, toast, kept) => {
    const runner = new Runner(todoState(item));
    const result = runner.run("time.clear", { id: item.id });
    const after = get(runner, item.id);
    expect(after).not.toHaveProperty("time");
    expect(after).toMatchObject(kept);
    if (!("reminders" in kept)) expect(after).not.toHaveProperty("reminders");
    expect(result.activity).toEqual([expect.objectContaining({ verb: "unplanned", text: "Removed the time" })]);
    expect(result.toast).toEqual({ text: toast, undo: true });
  });

  it("does nothing to an item without a time", () => {
    const runner = new Runner(todoState(todo("todo:t", "Call Ana")));
    const result = runner.run("time.clear", { id: "todo:t" });
    expect(result.changes).toEqual([]);
    expect(result.undoable).toBe(false);
  });

  it.each([
    ["an event that is nothing else", rec("event:e", "item", { title: "Dentist", ...event }), "invalid", "The time is all this item has. Delete it instead."],
    ["an event whose only reminder goes with the time", rec("event:e", "item", { title: "Dentist", ...event, reminders: [relative] }), "invalid", "The time is all this item has. Delete it instead."],
    ["an outside event", rec("event:e", "item", { title: "Standup", ...event, time: { ...event.time, source: "google" }, reminders: [absolute] }), "forbidden", OUTSIDE],
  ])("refuses %s", (_name, item, code, message) => refuses(todoState(item), "time.clear", { id: item.id }, code, message));
});
