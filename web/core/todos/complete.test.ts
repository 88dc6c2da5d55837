import { describe, expect, it } from "vitest";
import { rec } from "../ops/test-vault";
import type { VaultRecord } from "../records/records";
import { completeTodo, nextRepeatDay, reopenTodo } from "./complete";
import { NOW, TODAY, timeAt, todo } from "./todo-fixture";

describe("repeat days", () => {
  it.each([
    ["2026-03-14", "daily", "2026-03-15"],
    ["2026-03-14", "fortnightly", "2026-03-15"],
    ["2026-03-14", "weekly", "2026-03-21"],
    ["2026-01-31", "monthly", "2026-02-28"],
    ["2028-01-31", "monthly", "2028-02-29"],
    ["2026-12-31", "monthly", "2027-01-31"],
    ["2028-02-29", "yearly", "2029-02-28"],
  ])("%s %s: %s", (day, repeat, expected) => {
    expect(nextRepeatDay(day, repeat)).toBe(expected);
  });
});

function completer(...records: VaultRecord[]) {
  const recs = new Map(records.map((r) => [r.id, r]));
  return (item: VaultRecord, nextId?: string) => completeTodo(item, { at: NOW, today: TODAY, nextId, resolve: (id) => recs.get(id) });
}

const weekly = todo(
  "todo:w",
  "Water plants",
  { repeat: "weekly", rank: "a3", status: "doing" },
  {
    ...timeAt("2026-03-13T18:00:00", "2026-03-13T18:45:00"),
    links: { people: ["person:ana"], place: "place:home", project: "project:acme" },
    reminders: [{ key: "r1", offset: -15, fired: "2026-03-13T17:45:00" }],
  },
);

describe("completing", () => {
  it("completes, makes the next occurrence and remembers it", () => {
    const { patch, next, activity } = completer(weekly)(weekly, "todo:w2");
    expect(patch).toEqual({ task: { status: "done", done: NOW, rank: "a3", repeat: "weekly", next: "todo:w2" } });
    expect(activity).toEqual({ verb: "done", text: "Completed Water plants" });
    expect(next).toStrictEqual({
      id: "todo:w2",
      type: "item",
      slug: "w2",
      title: "Water plants",
      task: { status: "todo", done: null, rank: "a3", repeat: "weekly", duration: 45 },
      time: { source: "kora", start: "2026-03-20T18:00:00", end: "2026-03-20T18:45:00", allDay: false },
      reminders: [{ key: "r1", offset: -15 }],
      links: { people: ["person:ana"], project: "project:acme", place: "place:home" },
    });
  });

  it.each([
    ["an untimed monthly todo on the 31st", todo("todo:m", "Rent", { repeat: "monthly", day: "2026-01-31" }), { day: "2026-02-28" }],
    ["a todo without a day counts from today", todo("todo:m", "Stretch", { repeat: "daily" }), { day: "2026-03-15" }],
    [
      "an absolute reminder does not go along",
      todo("todo:m", "Call", { repeat: "daily", day: "2026-03-14" }, { reminders: [{ key: "r1", at: "2026-03-14T08:00:00" }] }),
      { day: "2026-03-15" },
    ],
  ])("%s", (_, item, task) => {
    const { next } = completer(item)(item, "todo:m2");
    expect(next?.["task"]).toMatchObject(task);
    expect(next).not.toHaveProperty("reminders");
  });

  it.each([
    ["a todo that does not repeat", todo("todo:a", "A"), "todo:a2", []],
    ["no next id", weekly, undefined, []],
    ["a next id that exists already", weekly, "todo:taken", [todo("todo:taken", "Other")]],
    ["a successor that still exists", { ...weekly, task: { ...(weekly["task"] as object), next: "todo:w2" } }, "todo:w3", [todo("todo:w2", "Water plants")]],
  ])("makes no next occurrence for %s", (_, item, nextId, others) => {
    const { next, patch } = completer(item as VaultRecord, ...(others as VaultRecord[]))(item as VaultRecord, nextId);
    expect(next).toBeUndefined();
    expect(patch["task"]).toMatchObject({ status: "done", done: NOW });
  });

  it("completing, reopening and completing again makes one next occurrence", () => {
    const first = completer(weekly)(weekly, "todo:w2");
    const done = { ...weekly, ...first.patch } as VaultRecord;
    const reopened = { ...done, ...reopenTodo(done).patch } as VaultRecord;
    expect(reopened["task"]).toMatchObject({ status: "todo", done: null, next: "todo:w2" });
    const second = completer(reopened, first.next as VaultRecord)(reopened, "todo:w3");
    expect(second.next).toBeUndefined();
    expect(completer(reopened)(reopened, "todo:w3").next?.id).toBe("todo:w3");
  });

  it.each([
    ["a subject with another title", todo("todo:a", "Call", { repeat: "daily" }, { links: { about: "person:ana" } }), "person:ana"],
    ["a subject named like the todo, on a note: the note", rec("note:n", "item", { title: "Ana Novak", body: { folder: "folder:inbox" }, task: { status: "todo", done: null, repeat: "daily" }, links: { about: "person:ana" } }), "note:n"],
    ["a subject named like the todo, not a note: the same subject", todo("todo:a", "Ana Novak", { repeat: "daily" }, { links: { about: "person:ana" } }), "person:ana"],
    ["a plain note", rec("note:n", "item", { title: "Call", body: { folder: "folder:inbox" }, task: { status: "todo", done: null, repeat: "daily" } }), "note:n"],
  ])("the next occurrence is about %s", (_, item, about) => {
    const ana = rec("person:ana", "person", { title: "Ana Novak" });
    const { next } = completer(item, ana)(item, "todo:x");
    expect(next?.["links"]).toEqual({ about });
  });
});

describe("reopening", () => {
  const done = todo("todo:d", "Prepare the quarterly financial report for the board", { status: "done", done: "2026-03-13T09:00:00" });
  it.each([
    [undefined, "todo"],
    ["waiting", "waiting"],
    ["done", "todo"],
  ] as const)("as %s gives %s", (status, expected) => {
    const { patch, activity } = reopenTodo(done, status);
    expect(patch).toEqual({ task: { status: expected, done: null } });
    expect(activity).toEqual({ verb: "reopened", text: "Reopened Prepare the quarterly financial report for the …" });
  });
});
