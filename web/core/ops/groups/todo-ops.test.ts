import { describe, expect, it } from "vitest";
import type { VaultRecord } from "../../records/records";
import { note, rec, Runner } from "../test-vault";
import { opDef } from "../define";
import type { Actor, OpArgs } from "../types";
import { NOW, timeAt, todo, todoState } from "../../todos/todo-fixture";

const REPORT = "Prepare the quarterly financial report";

function vault() {
  return todoState(
    todo("todo:report", REPORT, { rank: "a5" }),
    todo("todo:tiles", "Buy tiles", { rank: "a6" }, { links: { project: "project:acme" } }),
    todo("todo:sweep", "Sweep", { rank: "a7" }, { links: { place: "place:home", project: "project:acme" } }),
    todo("todo:done", "Send invoice", { status: "done", done: "2026-03-13T16:00:00", rank: "a8" }),
    todo("todo:timed", "Dentist", { duration: 45 }, timeAt("2026-03-16T08:00:00", "2026-03-16T08:45:00")),
    todo("todo:meet", "Standup", {}, timeAt("2026-03-16T09:00:00", "2026-03-16T09:15:00", { calendar: "Work" })),
    note("note:plan", "folder:inbox", { title: "Plan", task: { status: "todo", done: null } }),
    note("note:plain", "folder:inbox", { title: "Plain note" }),
    rec("event:g", "item", { title: "Review", time: { start: "2026-03-16T10:00:00", end: "2026-03-16T11:00:00", allDay: false, source: "google", calendar: "Work" } }),
    rec("project:roof", "project", { title: "Roof", folder: "folder:w", tag: "roof", status: "Active" }),
    rec("place:office", "place", { title: "Office", folder: "folder:w", tag: "office" }),
    rec("person:bo", "person", { title: "Bo Kralj", folder: "folder:w", handle: "bo", tags: [] }),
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

describe("the catalog rows", () => {
  const INTAKE = ["web", "cli", "agent-intake"];
  it.each([
    ["todo.add", "Add todo", undefined, [...INTAKE, "import"], ["id"]],
    ["todo.edit", "Edit", undefined, INTAKE, undefined],
    ["todo.toggle", "Done", true, INTAKE, ["nextId"]],
    ["todo.status", "Status", undefined, INTAKE, ["nextId"]],
    ["todo.move", "Move", true, INTAKE, ["nextId"]],
    ["task.setStatus", "Status", undefined, INTAKE, ["nextId"]],
    ["task.move", "Move", undefined, INTAKE, ["nextId"]],
    ["task.set", "Todo", undefined, INTAKE, undefined],
    ["task.clear", "Remove from Todos", undefined, ["web", "cli"], undefined],
    ["todo.plan", "Plan", true, INTAKE, undefined],
    ["todo.unplan", "Unplan", true, ["web", "cli"], undefined],
    ["todo.remind", "Remind", undefined, INTAKE, undefined],
    ["todo.snooze", "Snooze", undefined, ["web", "cli"], undefined],
    ["todo.accept", "Accept", undefined, ["web", "cli"], undefined],
  ])("%s", (name, label, bulk, roles, ids) => {
    const { exec: _, ...row } = opDef(name) ?? { exec: undefined };
    expect(row).toEqual({ name, label, mode: "offline", undoable: true, roles, ...(bulk ? { bulk } : {}), ...(ids ? { ids } : {}) });
  });
});

describe("todo.add", () => {
  it.each<[string, OpArgs, string]>([
    ["a typed day, time and reminder", { text: "Buy milk tomorrow 9:00 remind 15 min" }, "Added Buy milk · tomorrow 09:00 · reminder 08:45"],
    ["a place context and a week day", { text: "Call Alex #home fri 17:00 remind 1h" }, "Added Call Alex · Home · Fri 20. 3. 17:00 · reminder 16:00"],
    ["a context without a day", { text: "Order tiles #acme" }, "Added Order tiles · Acme"],
    ["nothing but text", { text: "Water plants" }, "Added Water plants · no date"],
    ["a written duration and a deadline", { text: "Lunch 12:00 for 1,5h due mon" }, "Added Lunch · today 12:00–13:30 · due Mon 16. 3."],
    ["a duration in fields", { text: "Run 7:00", fields: { duration: 45 } }, "Added Run · today 07:00–07:45"],
    ["a reminder on another day", { text: "Pay rent mon", fields: { reminder: { at: "2026-03-15T20:00" } } }, "Added Pay rent · Mon 16. 3. · reminder Sun 15. 3. 20:00"],
    ["a typed time on a default day", { text: "Call 9:00 remind 8:30", defaults: { day: "2026-03-20", duration: 60 } }, "Added Call · Fri 20. 3. 09:00 · reminder 08:30"],
    ["a long text", { fields: { text: REPORT } }, "Added Prepare the quarterly financial… · no date"],
  ])("toasts %s", (_, args, toast) => {
    const result = runner().run("todo.add", { id: "todo:new", ...args });
    expect(result.toast).toMatchObject({ text: toast, undo: true });
  });

  it("builds a timed todo on top with a relative reminder, and undo takes it away", () => {
    const r = runner();
    const result = r.run("todo.add", { id: "todo:new", text: "Buy milk tomorrow 9:00 remind 15 min" });
    const made = get(r, "todo:new");
    expect(made).toMatchObject({
      slug: "new",
      title: "Buy milk",
      task: { status: "todo", done: null, duration: 30 },
      time: { start: "2026-03-15T09:00:00", end: "2026-03-15T09:30:00", allDay: false, source: "kora" },
      reminders: [{ key: "r1", offset: -15 }],
      createdBy: "sorvel@mac",
    });
    expect((made["task"] as { rank: string }).rank < "a5").toBe(true);
    expect(made["time"]).not.toHaveProperty("calendar");
    expect(result.activity.map((a) => [a.verb, a.subject, a.text])).toEqual([["created", "todo:new", "Added Buy milk"]]);
    expect(result.toast?.name).toBe("Buy milk");
    r.run("undo", { txId: result.txId });
    expect(r.state.get("todo:new")).toBeUndefined();
  });

  it("lets the typed day win over a default day, and gives the typed time 30 minutes", () => {
    const r = runner();
    r.run("todo.add", { id: "todo:new", text: "call @ana #acme tomorrow 9:00", defaults: { day: "2026-03-14", people: ["person:bo"] } });
    expect(get(r, "todo:new")).toMatchObject({
      title: "call @ana",
      task: { duration: 30 },
      time: { start: "2026-03-15T09:00:00", end: "2026-03-15T09:30:00" },
      links: { people: ["person:bo", "person:ana"], project: "project:acme" },
    });
  });

  it("drops a default time when the line names only a day, and fields win over the line", () => {
    const r = runner();
    r.run("todo.add", { id: "todo:a", text: "Sweep fri #acme", defaults: { day: "2026-03-14", time: "08:00" }, fields: { context: "place:home", project: "project:roof" } });
    const made = get(r, "todo:a");
    expect(made["time"]).toBeUndefined();
    expect(made).toMatchObject({ task: { day: "2026-03-20" }, links: { place: "place:home", project: "project:roof" } });
  });

  it("files its notes as a note in the inbox, and a done status is done now", () => {
    const r = runner();
    r.run("todo.add", { id: "todo:n", fields: { text: "Plan", notes: "Steps", status: "done" } });
    expect(get(r, "todo:n")).toMatchObject({ slug: "n", body: { folder: "folder:inbox", slug: "plan-2" }, task: { status: "done", done: NOW } });
    expect(r.state.bodies.get("todo:n")).toBe("Steps");
  });

  it("marks a reminder set by the agent as waiting for acceptance", () => {
    const r = runner();
    r.run("todo.add", { id: "todo:a", text: "Call Ana fri remind 1h" }, AGENT);
    expect(get(r, "todo:a")["reminders"]).toEqual([{ key: "r1", offset: -60, accept: false }]);
  });

  it.each<[OpArgs, string, string?]>([
    [{ id: "folder:x", text: "x" }, "Bad todo id", "id"],
    [{ id: "todo:x", text: "  " }, "A todo can't be empty", "text"],
    [{ id: "todo:x", text: "#acme" }, "A todo can't be empty", "text"],
    [{ id: "todo:x", text: "x", fields: { day: "2026-02-30" } }, "Bad day", "day"],
    [{ id: "todo:x", text: "x", fields: { deadline: "14. 3." } }, "Bad day", "deadline"],
    [{ id: "todo:x", text: "x", fields: { time: "25:99" } }, "Bad time", "time"],
    [{ id: "todo:x", text: "x", fields: { duration: 0 } }, "Bad duration", "duration"],
    [{ id: "todo:x", text: "x", fields: { status: "later" } }, "Bad status", "status"],
    [{ id: "todo:x", text: "x", fields: { project: "place:home" } }, "Pick a project", "project"],
    [{ id: "todo:x", text: "x #acme", fields: { project: "project:roof" } }, "A todo has one project, and its context names another one. Pick one of them.", "project"],
    [{ id: "todo:x", text: "x", fields: { reminder: { at: "2026-03-15T24:00" } } }, "Bad reminder", "reminder"],
    [{ id: "todo:report", text: "x" }, "todo:report already exists"],
  ])("refuses %j", (args, message, field) => refuses("todo.add", args, "invalid", message, field));
});

describe("todo.edit", () => {
  it.each<[string, string, Record<string, unknown>]>([
    ["todo:report", "Call @ana about #acme  roof", { title: "Call @ana about roof", links: { people: ["person:ana"], project: "project:acme" } }],
    // A project that only mirrored the context goes with a place.
    ["todo:tiles", "Buy tiles #home", { title: "Buy tiles", links: { place: "place:home" } }],
    // A project of its own beside a place stays.
    ["todo:sweep", "Sweep #office", { title: "Sweep", links: { place: "place:office", project: "project:acme" } }],
    ["todo:tiles", "Buy tiles #roof", { title: "Buy tiles", links: { project: "project:roof" } }],
    ["todo:report", "Report #unknown @nobody", { title: "Report #unknown @nobody" }],
  ])("%s to %j", (id, text, expected) => {
    const r = runner();
    const result = r.run("todo.edit", { id, text });
    const edited = get(r, id);
    expect({ title: edited.title, links: edited["links"] }).toEqual(expected);
    expect(result.activity.map((a) => [a.verb, a.text])).toEqual([["edited", "Edited the todo"]]);
    expect(result.toast).toBeUndefined();
  });

  it("writes nothing for the same text, and adds a mentioned person without cutting it", () => {
    const r = runner();
    const before = r.state;
    expect(r.run("todo.edit", { id: "todo:sweep", text: " Sweep " }).changes).toEqual([]);
    expect(r.state).toBe(before);
    r.run("todo.edit", { id: "todo:sweep", text: "Sweep @bo" });
    expect(get(r, "todo:sweep")).toMatchObject({ title: "Sweep @bo", links: { people: ["person:bo"], place: "place:home", project: "project:acme" } });
  });

  it.each<[OpArgs, string, string, string?]>([
    [{ id: "todo:report", text: " " }, "invalid", "A todo can't be empty", "text"],
    [{ id: "todo:report", text: "#acme" }, "invalid", "A todo can't be empty", "text"],
    [{ id: "note:plain", text: "x" }, "not-found", "Todo not found"],
    [{ id: "todo:missing", text: "x" }, "not-found", "Todo not found"],
  ])("refuses %j", (args, code, message, field) => refuses("todo.edit", args, code, message, field));
});

describe("status changes", () => {
  it.each<[string, OpArgs, string, [string, string][], Record<string, unknown>]>([
    ["todo.status", { id: "todo:report", status: "doing" }, "Moved Prepare the quarterly financial… to Doing", [["status", "Moved to Doing"]], { status: "doing", done: null }],
    ["task.setStatus", { id: "todo:report", status: "done" }, "Done · Prepare the quarterly financial…", [["done", `Completed ${REPORT}`]], { status: "done", done: NOW }],
    ["todo.status", { id: "todo:done", status: "waiting" }, "Reopened Send invoice · Waiting", [["reopened", "Reopened Send invoice"]], { status: "waiting", done: null }],
    ["todo.toggle", { id: "todo:report", at: "2026-03-14T09:30" }, "Done · Prepare the quarterly financial…", [["done", `Completed ${REPORT}`]], { status: "done", done: "2026-03-14T09:30:00" }],
    ["todo.toggle", { id: "todo:done" }, "Reopened Send invoice", [["reopened", "Reopened Send invoice"]], { status: "todo", done: null }],
    ["todo.move", { id: "todo:report", status: "doing" }, "Moved Prepare the quarterly financial… to Doing", [["moved", "Moved to Doing"]], { status: "doing", done: null }],
  ])("%s %j", (op, args, toast, activity, task) => {
    const r = runner();
    const result = r.run(op, args);
    expect(result.toast).toMatchObject({ text: toast, undo: true });
    expect(result.activity.map((a) => [a.verb, a.text])).toEqual(activity);
    expect(get(r, args["id"] as string)["task"]).toMatchObject(task);
  });

  it("changes nothing when the status is already the target", () => {
    const r = runner();
    const before = r.state;
    const result = r.run("todo.status", { id: "todo:done", status: "done" });
    expect(r.state).toBe(before);
    expect(result.toast).toBeUndefined();
  });

  it("completes a monthly todo on the last of January into the last of February, and once only", () => {
    const r = new Runner(todoState(todo("todo:rent", "Pay rent", { repeat: "monthly", day: "2026-01-31" }, { reminders: [{ key: "r1", offset: -60 }] })));
    r.run("todo.toggle", { id: "todo:rent", nextId: "todo:rent2" });
    expect(get(r, "todo:rent2")).toMatchObject({ title: "Pay rent", task: { status: "todo", done: null, day: "2026-02-28", repeat: "monthly" }, reminders: [{ key: "r1", offset: -60 }] });
    r.run("todo.toggle", { id: "todo:rent" });
    r.run("todo.toggle", { id: "todo:rent", nextId: "todo:rent3" });
    expect(r.state.get("todo:rent3")).toBeUndefined();
    expect(get(r, "todo:rent")["task"]).toMatchObject({ status: "done", next: "todo:rent2" });
  });

  it("makes no occurrence under an id that exists already", () => {
    const r = new Runner(todoState(todo("todo:w", "Water", { repeat: "daily" }), todo("todo:x", "Other")));
    const result = r.run("todo.toggle", { id: "todo:w", nextId: "todo:x" });
    expect(get(r, "todo:x").title).toBe("Other");
    expect(result.changes.map((c) => c.id)).toEqual(["todo:w"]);
  });

  it.each<[string, OpArgs, string, string, string?]>([
    ["todo.status", { id: "todo:report", status: "later" }, "invalid", "Pick a status", "status"],
    ["todo.status", { id: "note:plain", status: "doing" }, "not-found", "Todo not found"],
    ["todo.toggle", { id: "todo:report", at: "2026-03-14T25:00" }, "invalid", "Pick when", "at"],
    ["todo.toggle", { id: "todo:report", nextId: "folder:x" }, "invalid", "Bad todo id", "nextId"],
  ])("%s refuses %j", (op, args, code, message, field) => refuses(op, args, code, message, field));
});

describe("todo.move", () => {
  it.each<[string, OpArgs, string | undefined, string, Record<string, unknown>]>([
    ["a reorder", { id: "todo:report", rank: "a9" }, undefined, "Moved", { task: { status: "todo", done: null, rank: "a9" } }],
    ["to a project", { id: "todo:report", project: "project:roof" }, "Moved Prepare the quarterly financial… to Roof", "Changed the project", { links: { project: "project:roof" } }],
    ["to another project, the project context following", { id: "todo:tiles", project: "project:roof" }, "Moved Buy tiles to Roof", "Changed the project", { links: { project: "project:roof" } }],
    ["to another project, the place staying", { id: "todo:sweep", project: "project:roof" }, "Moved Sweep to Roof", "Changed the project", { links: { place: "place:home", project: "project:roof" } }],
    ["out of its project", { id: "todo:tiles", project: null, status: "doing" }, "Moved Buy tiles to No project", "Changed the project", { task: { status: "doing" } }],
  ])("%s", (_, args, toast, text, expected) => {
    const r = runner();
    const result = r.run("todo.move", args);
    expect(result.toast?.text).toBe(toast);
    expect(result.activity.map((a) => [a.verb, a.text])).toEqual([["moved", text]]);
    expect(get(r, args["id"] as string)).toMatchObject(expected);
  });

  it("takes the project away entirely with null", () => {
    const r = runner();
    r.run("task.move", { id: "todo:tiles", project: null });
    expect(get(r, "todo:tiles")["links"]).toBeUndefined();
  });

  it("changes nothing for the same place", () => {
    const r = runner();
    const before = r.state;
    r.run("todo.move", { id: "todo:tiles", rank: "a6", project: "project:acme", status: "todo" });
    expect(r.state).toBe(before);
  });

  it.each<[OpArgs, string, string]>([
    [{ id: "todo:report", rank: "a-1" }, "Bad position", "rank"],
    [{ id: "todo:report", status: "soon" }, "Pick a status", "status"],
    [{ id: "todo:report", project: "place:home" }, "Pick a project", "project"],
  ])("refuses %j", (args, message, field) => refuses("todo.move", args, "invalid", message, field));
});

describe("task.set", () => {
  it("makes a note a todo on top, with a toast", () => {
    const r = runner();
    const result = r.run("task.set", { id: "note:plain", deadline: "2026-03-20" });
    const task = get(r, "note:plain")["task"] as Record<string, unknown>;
    expect(task).toMatchObject({ status: "todo", done: null, deadline: "2026-03-20" });
    expect((task["rank"] as string) < "a5").toBe(true);
    expect(result.activity.map((a) => [a.verb, a.text])).toEqual([["created", "Added to Todos"]]);
    expect(result.toast).toMatchObject({ text: "Made Plain note a todo", undo: true });
  });

  it("changes a todo's planning fields quietly, removes with null, and leaves a timed todo's day alone", () => {
    const r = runner();
    const result = r.run("task.set", { id: "todo:timed", day: "2026-03-20", duration: null, repeat: "weekly" });
    expect(get(r, "todo:timed")["task"]).toEqual({ status: "todo", done: null, repeat: "weekly" });
    expect(result.activity.map((a) => [a.verb, a.text])).toEqual([["edited", "Changed the todo"]]);
    expect(result.toast).toBeUndefined();
    expect(r.run("task.set", { id: "todo:timed", repeat: "weekly" }).changes).toEqual([]);
  });

  it.each<[OpArgs, string, string, string?]>([
    [{ id: "person:ana" }, "invalid", "Only items can be todos"],
    [{ id: "note:plain", day: "2026-02-29" }, "invalid", "Bad day", "day"],
    [{ id: "note:plain", deadline: "soon" }, "invalid", "Bad day", "deadline"],
    [{ id: "note:plain", duration: 1.5 }, "invalid", "Bad duration", "duration"],
    [{ id: "note:gone" }, "not-found", "Record not found"],
  ])("refuses %j", (args, code, message, field) => refuses("task.set", args, code, message, field));
});

describe("task.clear", () => {
  it.each<[string, string, Record<string, unknown> | undefined]>([
    ["todo:timed", "Removed from Todos · now an event on Personal", { start: "2026-03-16T08:00:00", calendar: "Personal", source: "kora" }],
    ["todo:meet", "Removed from Todos · still on the calendar", { calendar: "Work" }],
    ["note:plan", "Removed from Todos · still in Notes", undefined],
  ])("%s", (id, toast, time) => {
    const r = runner();
    const result = r.run("task.clear", { id });
    const after = get(r, id);
    expect(after["task"]).toBeUndefined();
    if (time) expect(after["time"]).toMatchObject(time);
    expect(result.toast).toMatchObject({ text: toast, undo: true });
    expect(result.activity.map((a) => [a.verb, a.text])).toEqual([["edited", "Removed from Todos"]]);
  });

  it("refuses a todo that is nothing else", () => {
    refuses("task.clear", { id: "todo:report" }, "invalid", "The todo is all this item has. Delete it instead.");
  });
});
