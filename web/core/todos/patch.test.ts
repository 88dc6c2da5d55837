import { describe, expect, it } from "vitest";
import { rec } from "../ops/test-vault";
import { todoPatch, type TodoChange } from "./patch";
import { timeAt, todo } from "./todo-fixture";

const untimed = todo("todo:u", "Call Ana", { day: "2026-03-15", rank: "a1", duration: 20 }, { links: { place: "place:home", project: "project:acme", about: "transcript:r", aboutAt: 30 } });
const timed = todo("todo:t", "Call Ana", { rank: "a1" }, timeAt("2026-03-16T17:00:00", "2026-03-16T18:00:00", { location: "Desk" }));
const event = rec("event:e", "item", { title: "Review", task: { status: "todo", done: null }, ...timeAt("2026-03-16T10:00:00", "2026-03-16T11:30:00", { calendar: "Personal" }) });
const outside = rec("event:g", "item", { title: "Standup", task: { status: "todo", done: null }, ...timeAt("2026-03-16T10:00:00", "2026-03-16T10:15:00", { source: "google", calendar: "Work" }) });
const reminded = todo("todo:r", "Pay", { day: "2026-03-15" }, {
  reminders: [
    { key: "k1", offset: -60, from: "deadline", label: "Pay rent", fired: "2026-03-15T08:00:00", snoozed: "2026-03-15T09:00:00" },
    { key: "x", at: "2026-03-20T09:00:00" },
  ],
});

describe("patch builder", () => {
  it.each<[string, ReturnType<typeof todo>, TodoChange, Record<string, unknown>]>([
    ["text sets the title only", untimed, { text: "Call Ana back" }, { title: "Call Ana back" }],
    [
      "a time on an untimed todo makes a slot of its duration and drops the task day",
      untimed,
      { time: "09:00" },
      { task: { status: "todo", done: null, rank: "a1", duration: 20 }, time: { source: "kora", start: "2026-03-15T09:00:00", end: "2026-03-15T09:20:00", allDay: false } },
    ],
    [
      "moving a timed todo to an untimed plan removes the time and stores the day",
      timed,
      { day: "2026-03-18", time: undefined },
      { task: { status: "todo", done: null, rank: "a1", day: "2026-03-18" }, time: undefined },
    ],
    [
      "a timed todo keeps its other time members; no duration gives 30 minutes",
      timed,
      { day: "2026-03-17" },
      { task: { status: "todo", done: null, rank: "a1" }, time: { source: "kora", location: "Desk", start: "2026-03-17T17:00:00", end: "2026-03-17T17:30:00", allDay: false } },
    ],
    [
      "a calendar event keeps its length",
      event,
      { time: "14:00" },
      { task: { status: "todo", done: null }, time: expect.objectContaining({ calendar: "Personal", start: "2026-03-16T14:00:00", end: "2026-03-16T15:30:00" }) },
    ],
    ["done sets the status", untimed, { done: "2026-03-14T10:00:00" }, { task: { status: "done", done: "2026-03-14T10:00:00", rank: "a1", duration: 20, day: "2026-03-15" } }],
    ["a stored done status without a done time reads as to do", todo("todo:d", "D", { status: "waiting" }), { status: "done" }, { task: { status: "todo", done: null } }],
    [
      "an offset keeps the old entry's key, from and label; the others stay",
      reminded,
      { reminder: { offset: -30 }, fired: undefined, snoozed: undefined },
      { reminders: [{ key: "k1", offset: -30, from: "deadline", label: "Pay rent" }, { key: "x", at: "2026-03-20T09:00:00" }] },
    ],
    [
      "an absolute reminder gets seconds and loses from",
      reminded,
      { reminder: { at: "2026-03-15T07:30" } },
      { reminders: [{ key: "k1", at: "2026-03-15T07:30:00", label: "Pay rent", fired: "2026-03-15T08:00:00", snoozed: "2026-03-15T09:00:00" }, { key: "x", at: "2026-03-20T09:00:00" }] },
    ],
    ["a first reminder is r1", untimed, { reminder: { offset: 0 }, accept: false }, { reminders: [{ key: "r1", offset: 0, accept: false }] }],
    ["no reminder drops the first entry", reminded, { reminder: undefined }, { reminders: [{ key: "x", at: "2026-03-20T09:00:00" }] }],
    ["and an empty list goes", todo("todo:o", "O", {}, { reminders: [{ key: "r1", offset: 0 }] }), { reminder: undefined }, { reminders: undefined }],
    [
      "a project context sets the project and clears the place",
      untimed,
      { context: "project:acme", people: ["person:ana"] },
      { links: { people: ["person:ana"], project: "project:acme", about: "transcript:r", aboutAt: 30 } },
    ],
    ["a place context keeps the project", todo("todo:p", "P", {}, { links: { project: "project:acme" } }), { context: "place:home" }, { links: { project: "project:acme", place: "place:home" } }],
    ["a new subject drops the moment in the old one", untimed, { about: "note:n" }, { links: { project: "project:acme", place: "place:home", about: "note:n" } }],
    ["empty links go", todo("todo:l", "L", {}, { links: { people: ["person:ana"] } }), { people: [] }, { links: undefined }],
  ])("%s", (_, item, change, expected) => {
    expect(todoPatch(item, change)).toStrictEqual(expected);
  });

  it("keeps the successor a repeating todo made", () => {
    const item = todo("todo:n", "Water plants", { repeat: "weekly", status: "done", done: "2026-03-13T09:00:00", next: "todo:n2" });
    expect(todoPatch(item, { done: null, status: "todo" })["task"]).toEqual({ status: "todo", done: null, repeat: "weekly", next: "todo:n2" });
  });

  it.each<[string, ReturnType<typeof todo>, TodoChange, string, string, string | undefined]>([
    ["planning an outside event", outside, { day: "2026-03-17" }, "forbidden", "This event comes from Google Calendar. Change it there.", undefined],
    ["a day that does not exist", untimed, { day: "2026-02-30" }, "invalid", "Bad day", "day"],
    ["a time that does not exist", untimed, { time: "25:99" }, "invalid", "Bad time", "time"],
    ["a duration that is not a positive whole number", untimed, { duration: 1.5 }, "invalid", "Bad duration", "duration"],
  ])("refuses %s", (_, item, change, code, message, field) => {
    expect(() => todoPatch(item, change)).toThrow(expect.objectContaining({ name: "OpError", code, message, field }));
  });

  it("lets an outside event change what is not planning", () => {
    expect(todoPatch(outside, { status: "doing" })).toEqual({ task: { status: "doing", done: null } });
  });
});
