import { describe, expect, it } from "vitest";
import type { VaultRecord } from "../../records/records";
import { timeAt, todo, todoState } from "../../todos/todo-fixture";
import { rewriteCall } from "../rewrite";
import { note, rec, Runner } from "../test-vault";
import type { OpArgs } from "../types";

const READ_ONLY = "Events are read-only. Edit them in Google Calendar.";
const ONE_PROJECT = "A todo has one project, and its context is another one. Change the context instead.";
const refusal = (code: string, message: string, field?: string) => expect.objectContaining({ name: "OpError", code, message, field });

const state = () =>
  todoState(
    rec("person:bo", "person", { title: "Bo", folder: "folder:w", handle: "bo", tags: [] }),
    rec("project:roof", "project", { title: "Roof", folder: "folder:w", tag: "roof", status: "Active" }),
    todo("todo:u", "Buy paint", { day: "2026-03-16", duration: 20 }, { links: { place: "place:home", people: ["person:ana", "person:bo"] } }),
    todo("todo:t", "Call Ana", { duration: 45 }, { ...timeAt("2026-03-16T17:00:00", "2026-03-16T17:45:00"), links: { project: "project:acme", about: "event:k" } }),
    todo("todo:n", "Think"),
    note("note:n", "folder:inbox", { title: "Plan" }),
    rec("event:k", "item", { title: "Lunch", ...timeAt("2026-03-16T12:00:00", "2026-03-16T13:00:00", { calendar: "Personal" }) }),
    rec("event:g", "item", { title: "Standup", ...timeAt("2026-03-16T09:00:00", "2026-03-16T09:15:00", { source: "google", calendar: "Work" }) }),
  );

describe("prop.set on a todo, event or note", () => {
  it.each([
    ["text", "todo:u", "text", "Buy white paint", { op: "todo.edit", args: { id: "todo:u", text: "Buy white paint" } }],
    ["a day, untimed", "todo:u", "day", "2026-03-17", { op: "todo.plan", args: { id: "todo:u", day: "2026-03-17", time: null, duration: 20 } }],
    ["a day, keeping the time", "todo:t", "day", "2026-03-17", { op: "todo.plan", args: { id: "todo:t", day: "2026-03-17", time: "17:00", duration: 45 } }],
    ["no day", "todo:u", "day", "", { op: "todo.unplan", args: { id: "todo:u" } }],
    ["a time on the todo's day", "todo:u", "time", "09:30", { op: "todo.plan", args: { id: "todo:u", day: "2026-03-16", time: "09:30", duration: 20 } }],
    ["no time", "todo:t", "time", null, { op: "todo.plan", args: { id: "todo:t", day: "2026-03-16", time: null, duration: 45 } }],
    ["a time on an event's day, its length as the duration", "event:k", "time", "12:30", { op: "todo.plan", args: { id: "event:k", day: "2026-03-16", time: "12:30", duration: 60 } }],
    ["a duration of a timed todo", "todo:t", "duration", "30", { op: "todo.plan", args: { id: "todo:t", day: "2026-03-16", time: "17:00", duration: 30 } }],
    ["a duration of an untimed todo", "todo:u", "duration", "30", { op: "task.set", args: { id: "todo:u", duration: 30 } }],
    ["no duration", "todo:t", "duration", "", { op: "task.set", args: { id: "todo:t", duration: null } }],
    ["a deadline", "todo:u", "deadline", "2026-03-20", { op: "task.set", args: { id: "todo:u", deadline: "2026-03-20" } }],
    ["no repeat", "todo:u", "repeat", "", { op: "task.set", args: { id: "todo:u", repeat: null } }],
    ["a context", "todo:u", "context", "project:acme", { op: "link.set", args: { id: "todo:u", context: "project:acme" } }],
    ["no context", "todo:u", "context", null, { op: "link.set", args: { id: "todo:u", context: null } }],
    ["people", "todo:n", "people", ["person:ana"], { op: "link.set", args: { id: "todo:n", links: { people: ["person:ana"] } } }],
    ["no about", "todo:t", "about", "", { op: "link.set", args: { id: "todo:t", links: { about: null } } }],
    ["an event", "todo:n", "event", "event:k", { op: "link.set", args: { id: "todo:n", links: { about: "event:k" } } }],
    ["notes of a note", "note:n", "notes", "More", { op: "body.set", args: { id: "note:n", body: "More" } }],
    ["notes of a todo without a body", "todo:n", "notes", "Why", { op: "item.addFacet", args: { id: "todo:n", facet: "body", value: { folder: "folder:inbox" }, body: "Why" } }],
    ["no notes of a note", "note:n", "notes", " ", { op: "item.removeFacet", args: { id: "note:n", facet: "body" } }],
    ["a property the item ops do not name", "todo:u", "colour", "red", { op: "prop.set", args: { id: "todo:u", key: "colour", value: "red" } }],
    ["title of an event the app owns", "event:k", "title", "Brunch", { op: "prop.set", args: { id: "event:k", key: "title", value: "Brunch" } }],
  ])("%s", (_name, id, key, value, call) => {
    expect(rewriteCall(state(), "prop.set", { id, key, value })).toEqual([call]);
  });

  it("leaves out the duration of a todo that has none, and clearing absent notes is no call", () => {
    expect(rewriteCall(state(), "prop.set", { id: "todo:n", key: "day", value: "2026-03-17" })).toEqual([
      { op: "todo.plan", args: { id: "todo:n", day: "2026-03-17", time: null } },
    ]);
    expect(rewriteCall(state(), "prop.set", { id: "todo:n", key: "notes", value: "" })).toEqual([]);
  });

  it.each([
    ...["title", "location", "start", "end"].map((key) => [`${key} of an outside event`, "event:g", key, "forbidden", READ_ONLY] as const),
    ["a time without a day", "todo:n", "time", "invalid", "Set a day first"] as const,
  ])("refuses %s", (_name, id, key, code, message) => {
    expect(() => rewriteCall(state(), "prop.set", { id, key, value: "09:00" })).toThrow(refusal(code, message, key));
  });
});

describe("link and unlink on a todo, event or note", () => {
  it.each([
    ["links a context", "link", { from: "todo:n", rel: "context", to: "place:home" }, [{ op: "link.set", args: { id: "todo:n", context: "place:home" } }]],
    ["unlinks the context", "unlink", { from: "todo:u", rel: "context" }, [{ op: "link.set", args: { id: "todo:u", context: null } }]],
    ["unlinks nothing for another context", "unlink", { from: "todo:u", rel: "context", to: "project:acme" }, []],
    ["adds a person", "link", { id: "todo:t", rel: "item.people", to: "person:ana" }, [{ op: "link.set", args: { id: "todo:t", links: { people: ["person:ana"] } } }]],
    ["removes one person", "unlink", { from: "todo:u", rel: "people", to: "person:ana" }, [{ op: "link.set", args: { id: "todo:u", links: { people: ["person:bo"] } } }]],
    ["removes nobody who is not linked", "unlink", { from: "todo:t", rel: "people", to: "person:ana" }, []],
    ["links a project beside a place", "link", { from: "todo:u", rel: "project", to: "project:roof" }, [{ op: "link.set", args: { id: "todo:u", links: { project: "project:roof" } } }]],
    ["links an event as what it is about", "link", { from: "note:n", rel: "event", to: "event:k" }, [{ op: "link.set", args: { id: "note:n", links: { about: "event:k" } } }]],
    ["unlinks the event it is about", "unlink", { from: "todo:t", rel: "event", to: "event:k" }, [{ op: "link.set", args: { id: "todo:t", links: { about: null } } }]],
    ["leaves a place link to the generic op", "link", { from: "todo:n", rel: "place", to: "place:home" }, [{ op: "link", args: { from: "todo:n", rel: "place", to: "place:home" } }]],
  ])("%s", (_name, op, args, calls) => {
    expect(rewriteCall(state(), op, args)).toEqual(calls);
  });

  it("refuses a second project for a todo whose context is its project", () => {
    expect(() => rewriteCall(state(), "link", { from: "todo:t", rel: "project", to: "project:roof" })).toThrow(refusal("invalid", ONE_PROJECT, "project"));
  });
});

describe("generic edits run through the engine", () => {
  const run = (op: string, args: OpArgs) => {
    const runner = new Runner(state());
    return { runner, result: runner.run(op, args), get: (id: string) => runner.state.get(id) as VaultRecord };
  };

  it("plans a todo from its day property, with the plan's toast", () => {
    const { get, result } = run("prop.set", { id: "todo:u", key: "day", value: "2026-03-17" });
    expect(get("todo:u")["task"]).toMatchObject({ day: "2026-03-17", duration: 20 });
    expect(result.op).toBe("prop.set");
    expect(result.toast?.text).toMatch(/^Planned Buy paint · Tue 17\. 3\./);
  });

  it("gives a todo its notes in the inbox, and unlinks one person", () => {
    const { runner, get } = run("prop.set", { id: "todo:n", key: "notes", value: "Why it matters" });
    expect(get("todo:n")["body"]).toEqual({ folder: "folder:inbox" });
    expect(runner.state.bodies.get("todo:n")).toBe("Why it matters");
    runner.run("unlink", { from: "todo:u", rel: "people", to: "person:bo" });
    expect((runner.state.get("todo:u") as VaultRecord)["links"]).toEqual({ place: "place:home", people: ["person:ana"] });
  });

  it.each([
    ["a title of an outside event", "prop.set", { id: "event:g", key: "title", value: "x" }, "forbidden", READ_ONLY, "title"],
    ["a second project", "link", { from: "todo:t", rel: "project", to: "project:roof" }, "invalid", ONE_PROJECT, "project"],
  ])("refuses %s and changes nothing", (_name, op, args, code, message, field) => {
    const runner = new Runner(state());
    const before = runner.state;
    expect(() => runner.run(op, args)).toThrow(refusal(code, message, field));
    expect(runner.state).toBe(before);
  });
});
