import { describe, expect, it } from "vitest";
import { rec } from "../ops/test-vault";
import { applyChanges } from "../state/vault-state";
import { timeAt, todo, todoState } from "./todo-fixture";
import { calendarColour, effectiveStatus, eventViews, todoPlace, todoProject, todoViews, type TodoView } from "./views";

describe("todo view", () => {
  it.each([
    [
      "an untimed todo with its planning fields",
      todo("todo:a", "Buy milk", { status: "doing", day: "2026-03-15", deadline: "2026-03-20", rank: "a1", repeat: "weekly", duration: 20 }),
      { slug: "a", text: "Buy milk", status: "doing", day: "2026-03-15", deadline: "2026-03-20", rank: "a1", repeat: "weekly", duration: 20 },
    ],
    [
      "a timed todo: day and time from the start, duration from the slot",
      todo("todo:b", "Call", { duration: 30 }, timeAt("2026-03-16T17:00:00", "2026-03-16T18:15:00")),
      { day: "2026-03-16", time: "17:00", duration: 75 },
    ],
    [
      "a timed todo without a stored duration has none",
      todo("todo:c", "Call", {}, timeAt("2026-03-16T17:00:00", "2026-03-16T18:00:00")),
      { day: "2026-03-16", time: "17:00", duration: undefined },
    ],
    [
      "an all-day time gives a day and no time",
      todo("todo:d", "Trip", { duration: 45 }, { time: { start: "2026-03-16", end: "2026-03-18", allDay: true, source: "kora" } }),
      { day: "2026-03-16", time: undefined, duration: 45 },
    ],
    [
      "the first reminder entry, links and a place context",
      todo("todo:e", "Fix door", {}, {
        reminders: [
          { key: "r1", offset: -15, fired: "2026-03-14T08:45:00", snoozed: "2026-03-14T11:00:00", accept: false },
          { key: "x", at: "2026-03-20T09:00:00" },
        ],
        links: { people: ["person:ana"], project: "project:acme", place: "place:home", about: "note:n" },
      }),
      {
        reminder: { offset: -15 },
        fired: "2026-03-14T08:45:00",
        snoozed: "2026-03-14T11:00:00",
        accept: false,
        project: "project:acme",
        context: "place:home",
        people: ["person:ana"],
        about: "note:n",
      },
    ],
    ["an absolute reminder", todo("todo:f", "Pay", {}, { reminders: [{ key: "r1", at: "2026-03-15T08:00:00" }] }), { reminder: { at: "2026-03-15T08:00:00" }, people: [] }],
  ])("%s", (_, item, expected) => {
    const view = todoViews(todoState(item)).get(item.id) as TodoView;
    const present = Object.entries(expected).filter(([, value]) => value !== undefined);
    expect(view).toMatchObject({ id: item.id, type: "todo", created: item.created, ...Object.fromEntries(present) });
    for (const [key, value] of Object.entries(expected)) if (value === undefined) expect(view).not.toHaveProperty(key);
    expect(view).not.toHaveProperty("title");
  });

  it("lists only todos, computed once per state and kept for unchanged records", () => {
    const state = todoState(todo("todo:a", "A"), rec("note:n", "item", { title: "N", body: { folder: "folder:inbox" } }));
    const views = todoViews(state);
    expect([...views.keys()]).toEqual(["todo:a"]);
    expect(todoViews(state)).toBe(views);
    const next = applyChanges(state, [{ kind: "rec", id: "todo:b", before: null, after: todo("todo:b", "B") }]);
    expect([...todoViews(next).keys()].sort()).toEqual(["todo:a", "todo:b"]);
    expect(todoViews(next).get("todo:a")).toBe(views.get("todo:a"));
  });
});

describe("event view", () => {
  it("projects items whose time names a calendar, with defaults", () => {
    const state = todoState(
      rec("event:a", "item", {
        title: "Review",
        ...timeAt("2026-03-16T10:00:00", "2026-03-16T11:00:00", { calendar: "Personal", location: "Room 2", uid: "u1" }),
        links: { people: ["person:ana"], project: "project:acme" },
      }),
      rec("event:g", "item", { title: "Standup", time: { start: "2026-03-17", end: "2026-03-18", allDay: true, source: "google", calendar: "Work" } }),
      todo("todo:t", "Timed todo", {}, timeAt("2026-03-16T10:00:00", "2026-03-16T11:00:00")),
    );
    const views = eventViews(state);
    expect([...views.keys()]).toEqual(["event:a", "event:g"]);
    expect(views.get("event:a")).toMatchObject({
      type: "event",
      title: "Review",
      start: "2026-03-16T10:00:00",
      allDay: false,
      calendar: "Personal",
      attendees: ["person:ana"],
      source: "kora",
      location: "Room 2",
      uid: "u1",
      context: "project:acme",
    });
    expect(views.get("event:g")).toMatchObject({ allDay: true, calendar: "Work", attendees: [], source: "google" });
    expect(eventViews(state)).toBe(views);
    expect([calendarColour("Personal"), calendarColour("Work")]).toEqual(["teal", "gray"]);
  });
});

describe("status and context", () => {
  it.each([
    [{ done: "2026-03-14T09:00:00", status: "todo" }, "done"],
    [{ done: null, status: "done" }, "todo"],
    [{ done: null, status: "doing" }, "doing"],
    [{ done: null, status: "waiting" }, "waiting"],
    [{ done: null, status: "todo" }, "todo"],
  ] as const)("effective status of %o is %s", (view, expected) => {
    expect(effectiveStatus(view)).toBe(expected);
  });

  it.each([
    [{ context: "place:home", project: "project:acme" }, "project:acme", "place:home"],
    [{ context: "project:acme" }, "project:acme", undefined],
    [{ context: "place:home" }, undefined, "place:home"],
    [{}, undefined, undefined],
  ])("context %o: project %s, place %s", (view, project, place) => {
    expect(todoProject(view)).toBe(project);
    expect(todoPlace(view)).toBe(place);
  });
});
