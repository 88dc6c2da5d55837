import { describe, expect, it } from "vitest";
import type { VaultRecord } from "../../records/records";
import type { VaultState } from "../../state/vault-state";
import { timeAt, todo, todoState } from "../../todos/todo-fixture";
import { RULE_ACTOR } from "../actor";
import { AT, rec, Runner } from "../test-vault";
import type { OpArgs } from "../types";

const refusal = (code: string, message: string, field?: string) => expect.objectContaining({ name: "OpError", code, message, field });

function refuses(state: VaultState, op: string, args: OpArgs, code: string, message: string, field?: string) {
  const runner = new Runner(state);
  expect(() => runner.run(op, args)).toThrow(refusal(code, message, field));
  expect(runner.state).toBe(state);
}

const get = (runner: Runner, id: string) => runner.state.get(id) as VaultRecord;

describe("event.create", () => {
  it("makes an event on Personal with its details and links, and undo takes it away", () => {
    const runner = new Runner(todoState());
    const fields = {
      title: "  Review  ",
      start: "2026-03-16T14:00",
      end: "2026-03-16T15:00",
      location: " Office ",
      description: "  ",
      attendees: ["person:ana"],
      context: "place:home",
    };
    const result = runner.run("event.create", { id: "event:r", fields });
    expect(get(runner, "event:r")).toMatchObject({
      slug: "r",
      title: "Review",
      time: { start: "2026-03-16T14:00:00", end: "2026-03-16T15:00:00", allDay: false, calendar: "Personal", source: "kora", location: "Office" },
      links: { people: ["person:ana"], place: "place:home" },
    });
    expect(get(runner, "event:r")["time"]).not.toHaveProperty("description");
    expect(result.activity).toEqual([expect.objectContaining({ verb: "created", subject: "event:r", text: "Created Review" })]);
    expect(result.toast).toEqual({ text: "Created Review · Mon 16. 3. 14:00", undo: true });
    runner.run("undo", { txId: result.txId });
    expect(runner.state.get("event:r")).toBeUndefined();
  });

  it("makes a whole-day event under a project, its long title cut in the toast", () => {
    const runner = new Runner(todoState());
    const title = "Quarterly planning offsite with the whole team and partners";
    const result = runner.run("event.create", { id: "event:o", fields: { title, start: "2027-01-04", allDay: true, context: "project:acme" } });
    expect(get(runner, "event:o")).toMatchObject({ time: { start: "2027-01-04", end: "2027-01-05", allDay: true }, links: { project: "project:acme" } });
    expect(result.toast?.text).toBe("Created Quarterly planning offsite with the whole team … · Mon 4. 1. 2027");
  });

  const timed = { start: "2026-03-16T14:00", end: "2026-03-16T15:00" };
  it.each([
    ["an id that is not an item's", { id: "person:x", fields: { title: "Review", ...timed } }, "Bad event id", undefined],
    ["a blank title", { id: "event:r", fields: { title: " ", ...timed } }, "An event needs a title", "title"],
    ["no start", { id: "event:r", fields: { title: "Review" } }, "Pick a day", "start"],
    ["a clock time that does not exist", { id: "event:r", fields: { title: "Review", start: "2026-03-16T14:60", end: "2026-03-16T15:00" } }, "Pick a start and an end time", "start"],
    [
      "a person as the context",
      { id: "event:r", fields: { title: "Review", ...timed, context: "person:ana" } },
      "An event's context is a project or a place, and Ana Novak is neither. Link it under People or About instead.",
      "context",
    ],
    ["a context that does not exist", { id: "event:r", fields: { title: "Review", ...timed, context: "place:gone" } }, "Linked record not found", "context"],
  ])("refuses %s", (_name, args, message, field) => refuses(todoState(), "event.create", args, "invalid", message, field));
});

describe("event.edit", () => {
  const lunch = () =>
    rec("event:l", "item", {
      title: "Lunch",
      ...timeAt("2026-03-16T12:00:00", "2026-03-16T13:00:00", { calendar: "Personal", location: "Bistro", uid: "u1" }),
      links: { people: ["person:ana"], place: "place:home" },
    });
  const trip = () => rec("event:t", "item", { title: "Trip", time: { start: "2026-03-20", end: "2026-03-22", allDay: true, source: "kora", calendar: "Personal" } });
  const state = () =>
    todoState(
      lunch(),
      trip(),
      rec("event:g", "item", { title: "Standup", ...timeAt("2026-03-16T09:00:00", "2026-03-16T09:15:00", { source: "google", calendar: "Work" }) }),
      todo("todo:t", "Call Ana"),
    );

  it("renames an event", () => {
    const runner = new Runner(state());
    const result = runner.run("event.edit", { id: "event:l", fields: { title: " Long lunch " } });
    expect(get(runner, "event:l").title).toBe("Long lunch");
    expect(get(runner, "event:l")["time"]).toEqual(lunch()["time"]);
    expect(result.activity).toEqual([expect.objectContaining({ verb: "edited", text: "Renamed to Long lunch" })]);
    expect(result.toast).toEqual({ text: "Renamed to Long lunch", undo: true });
  });

  it.each([
    ["to whole days: the start's day and the day after", "event:l", { allDay: true }, { start: "2026-03-16", end: "2026-03-17", allDay: true }],
    ["to a time: 09:00 to 10:00 of the start's day", "event:t", { allDay: false }, { start: "2026-03-20T09:00:00", end: "2026-03-20T10:00:00", allDay: false }],
    ["a later end only", "event:l", { end: "2026-03-16T14:00" }, { start: "2026-03-16T12:00:00", end: "2026-03-16T14:00:00", allDay: false }],
  ])("moves an event %s", (_name, id, fields, time) => {
    const runner = new Runner(state());
    const result = runner.run("event.edit", { id, fields });
    expect(get(runner, id)["time"]).toMatchObject(time);
    expect(result.activity).toEqual([expect.objectContaining({ verb: "edited", text: "Changed the event" })]);
    expect(result.toast?.text).toBe(`Changed ${get(runner, id).title}`);
  });

  it("keeps the time's other keys, drops an emptied location and changes only the links it is given", () => {
    const runner = new Runner(state());
    runner.run("event.edit", { id: "event:l", fields: { location: " ", description: " Bring the plans ", context: "project:acme" } });
    const after = get(runner, "event:l");
    expect(after["time"]).toEqual({ start: "2026-03-16T12:00:00", end: "2026-03-16T13:00:00", allDay: false, source: "kora", calendar: "Personal", uid: "u1", description: "Bring the plans" });
    expect(after["links"]).toEqual({ people: ["person:ana"], project: "project:acme" });
    runner.run("event.edit", { id: "event:l", fields: { attendees: [], context: "" } });
    expect(get(runner, "event:l")).not.toHaveProperty("links");
  });

  it("does nothing when nothing changes", () => {
    const runner = new Runner(state());
    const result = runner.run("event.edit", { id: "event:l", fields: { title: "Lunch", location: "Bistro", start: "2026-03-16T12:00" } });
    expect(result.changes).toEqual([]);
    expect(result.toast).toBeUndefined();
  });

  it.each([
    ["an item without a time", { id: "todo:t", fields: { title: "x" } }, "not-found", "Event not found", undefined],
    ["an event that does not exist", { id: "event:gone", fields: { title: "x" } }, "not-found", "Event not found", undefined],
    ["an outside event", { id: "event:g", fields: { title: "x" } }, "forbidden", "This event comes from Google Calendar. Change it there.", undefined],
    ["a blank title", { id: "event:l", fields: { title: "" } }, "invalid", "An event needs a title", "title"],
    ["an end before the start", { id: "event:l", fields: { end: "2026-03-16T11:00" } }, "invalid", "The event must end after it starts", "end"],
    ["a day that does not exist", { id: "event:l", fields: { start: "2026-02-29T12:00" } }, "invalid", "Pick a day", "start"],
    ["a switch to a time whose filled-in end, 10:00, is before the new start", { id: "event:t", fields: { allDay: false, start: "2026-03-21T18:00" } }, "invalid", "The event must end after it starts", "end"],
  ])("refuses %s", (_name, args, code, message, field) => refuses(state(), "event.edit", args, code, message, field));
});

describe("calendar.replace", () => {
  const outside = (id: string, source: string, extra: Record<string, unknown> = {}) =>
    rec(id, "item", { title: id, ...timeAt("2026-03-16T09:00:00", "2026-03-16T10:00:00", { source, calendar: "Work" }), ...extra });
  const state = () =>
    todoState(
      outside("event:kept", "google"),
      outside("event:plain", "google"),
      outside("event:todo", "google", { task: { status: "todo", done: null } }),
      outside("event:linked", "google", { links: { people: ["person:ana"] } }),
      outside("event:seedlinked", "seed", { links: { people: ["person:ana"] } }),
      outside("event:ical", "ical"),
      rec("event:own", "item", { title: "Own", ...timeAt("2026-03-16T09:00:00", "2026-03-16T10:00:00", { calendar: "Personal" }) }),
    );
  const events = [
    { id: "event:kept", title: "Standup", start: "2026-03-17T09:00", end: "2026-03-17T09:15", calendar: "Work", uid: "g1" },
    { id: "event:new", title: "Retro", start: "2026-03-18", allDay: true },
  ];

  it("mirrors the source: unlisted events go or are marked gone, listed ones are written without a stamp", () => {
    const runner = new Runner(state());
    const result = runner.run("calendar.replace", { source: "google", events }, RULE_ACTOR);
    expect(result.undoable).toBe(false);
    for (const id of ["event:plain", "event:seedlinked"]) expect(runner.state.get(id)).toBeUndefined();
    for (const id of ["event:todo", "event:linked"]) expect(get(runner, id)["time"]).toMatchObject({ gone: AT });
    expect(get(runner, "event:todo").updated).toBe("2026-03-01T09:00:00");
    for (const id of ["event:ical", "event:own"]) expect(get(runner, id)).toEqual(state().get(id));
    expect(get(runner, "event:kept")).toMatchObject({
      title: "Standup",
      updated: "2026-03-01T09:00:00",
      time: { start: "2026-03-17T09:00:00", end: "2026-03-17T09:15:00", allDay: false, source: "google", calendar: "Work", uid: "g1" },
    });
    expect(get(runner, "event:new")).toMatchObject({ slug: "new", title: "Retro", time: { start: "2026-03-18", end: "2026-03-19", allDay: true, source: "google" } });

    const again = runner.run("calendar.replace", { source: "google", events }, RULE_ACTOR, "2026-03-15T10:00:00");
    expect(again.changes).toEqual([]);
  });

  it.each([
    ["the app's own source", { source: "kora", events: [] }, "Bad source", "source"],
    ["events that are not a list", { source: "google", events: {} }, "Bad events", "events"],
    ["an event without a title", { source: "google", events: [{ id: "event:x", start: "2026-03-18", allDay: true }] }, "An event needs a title", "title"],
  ])("refuses %s", (_name, args, message, field) => {
    const runner = new Runner(state());
    expect(() => runner.run("calendar.replace", args, RULE_ACTOR)).toThrow(refusal("invalid", message, field));
  });
});
