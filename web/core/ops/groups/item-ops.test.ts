import { describe, expect, it } from "vitest";
import type { VaultRecord } from "../../records/records";
import { buildVaultState } from "../../state/vault-state";
import { AT, folder, note, OWNER, rec, Runner } from "../test-vault";
import type { OpArgs } from "../types";

const TIME = { start: "2026-03-14T09:00:00", end: "2026-03-14T10:00:00", allDay: false };

function vault() {
  return buildVaultState(
    [
      folder("folder:inbox", { role: "inbox" }),
      folder("folder:w", { tree: "wiki" }),
      note("note:one", "folder:inbox", { title: "One", ids: ["item:old-one"] }),
      note("note:plan", "folder:inbox", { title: "Plan", slug: "plan", task: { status: "todo", done: null } }),
      rec("todo:t", "item", { title: "Call", task: { status: "todo", done: null }, links: { project: "project:p" } }),
      rec("event:g", "item", { title: "Standup", time: { ...TIME, source: "google" } }),
      rec("event:k", "item", { title: "Lunch", time: { ...TIME, source: "kora" } }),
      rec("person:ana", "person", { title: "Ana", folder: "folder:w", handle: "ana", tags: [], ids: ["person:anna"] }),
      rec("person:bo", "person", { title: "Bo", folder: "folder:w", handle: "bo", tags: [] }),
      rec("org:acme", "org", { title: "Acme", folder: "folder:w", handle: "acme" }),
      rec("project:p", "project", { title: "Roof", folder: "folder:w", tag: "roof", status: "Active" }),
      rec("place:home", "place", { title: "Home", folder: "folder:w", tag: "home" }),
      rec("place:flat", "place", { title: "Flat", folder: "folder:w", tag: "flat" }),
      rec("transcript:r", "transcript", { title: "Call recording" }),
      rec("topic:w", "topic", { title: "Wiki", folder: "folder:w", sources: [] }),
      rec("stay:s", "stay", { title: "Summer", guests: ["person:bo"] }),
    ],
    [["note:one", "# One"], ["note:plan", "# Plan\n\nSteps"]],
    3,
  );
}

const run = (op: string, args: OpArgs, runner = new Runner(vault())) => ({ runner, result: runner.run(op, args) });
const get = (runner: Runner, id: string) => runner.state.get(id) as VaultRecord;
const refusal = (code: string, message: string, field?: string) => expect.objectContaining({ name: "OpError", code, message, field });

function refuses(op: string, args: OpArgs, code: string, message: string, field?: string) {
  const runner = new Runner(vault());
  const before = runner.state;
  expect(() => runner.run(op, args)).toThrow(refusal(code, message, field));
  expect(runner.state).toBe(before);
}

describe("the ops this edition never issues", () => {
  it.each(["key.change", "body.file", "item.delete", "people.field.set", "relation.set"])("refuses %s, which this edition never issues", (name) => {
    refuses(name, { id: "note:one" }, "forbidden", `${name} isn't available in Orlu Notes`);
  });
});

describe("item.create", () => {
  it("creates a note with a unique slug, its heading as text, activity and an undoable toast", () => {
    const { runner, result } = run("item.create", { id: "note:new", title: "  Plan \n again ", facets: { body: { folder: "folder:inbox" } } });
    expect(get(runner, "note:new")).toEqual({
      id: "note:new",
      type: "item",
      slug: "plan-again",
      title: "Plan again",
      aliases: [],
      archived: null,
      body: { folder: "folder:inbox" },
      created: AT,
      updated: AT,
      createdBy: "sorvel@mac",
      updatedBy: "sorvel@mac",
    });
    expect(runner.state.bodies.get("note:new")).toBe("# Plan again\n\n");
    expect(result.activity).toEqual([expect.objectContaining({ verb: "created", subject: "note:new", text: "Created Plan again" })]);
    expect(result.toast).toEqual({ text: "Created Plan again", undo: true });
    expect(result.nav).toBeUndefined();
    runner.run("undo", { txId: result.txId });
    expect(runner.state.get("note:new")).toBeUndefined();
    expect(runner.state.bodies.has("note:new")).toBe(false);
  });

  it("takes the given text, and a slug taken by another note gets a number", () => {
    const { runner } = run("item.create", { id: "note:x", title: "Plan", body: "Imported", facets: { body: { folder: "folder:inbox" } } });
    expect(get(runner, "note:x").slug).toBe("plan-2");
    expect(runner.state.bodies.get("note:x")).toBe("Imported");
  });

  it("gives an item without a body its id rest as slug and no text, keeps only facets, and normalises links", () => {
    const { runner } = run("item.create", {
      id: "todo:new",
      title: "Buy tiles",
      body: "ignored without a body facet",
      facets: {
        task: { status: "todo", done: null },
        links: { people: ["person:anna", "person:bo", "person:ana"], place: ["place:home", "place:flat"] },
        archived: AT,
        colour: "blue",
      },
    });
    const made = get(runner, "todo:new");
    expect(made).toMatchObject({ slug: "new", archived: null, task: { status: "todo", done: null } });
    expect(made["links"]).toEqual({ people: ["person:ana", "person:bo"], place: "place:home" });
    expect(made["colour"]).toBeUndefined();
    expect(runner.state.bodies.has("todo:new")).toBe(false);
  });

  it.each([
    [{ id: "folder:x", title: "X", facets: { body: { folder: "folder:inbox" } } }, "invalid", "Bad id", undefined],
    [{ id: "note:has space", title: "X", facets: { body: { folder: "folder:inbox" } } }, "invalid", "Bad id", undefined],
    [{ title: "X", facets: { body: { folder: "folder:inbox" } } }, "invalid", "Bad id", undefined],
    [{ id: "note:x", title: " \t ", facets: { body: { folder: "folder:inbox" } } }, "invalid", "Name can't be empty", "title"],
    [{ id: "note:x", title: "X", facets: { colour: "blue" } }, "invalid", "note:x needs a body, task, time or reminder; remove it with item.delete", undefined],
    [{ id: "item:old-one", title: "X", facets: { body: { folder: "folder:inbox" } } }, "invalid", "note:one already exists", undefined],
    [{ id: "todo:x", title: "X", facets: { task: { status: "todo", done: null }, links: { project: "place:home" } } }, "invalid", "That can't be the project", "project"],
  ])("refuses %j", (args, code, message, field) => refuses("item.create", args, code, message, field));
});

describe("item.rename", () => {
  it("stores a different title with activity and no toast", () => {
    const { runner, result } = run("item.rename", { id: "event:k", title: " Long   lunch " });
    expect(get(runner, "event:k")).toMatchObject({ title: "Long lunch", updated: AT });
    expect(result.activity.map((a) => [a.verb, a.text])).toEqual([["renamed", "Renamed Lunch to Long lunch"]]);
    expect(result.toast).toBeUndefined();
    expect(result.undoable).toBe(true);
  });

  it("changes nothing for the same title", () => {
    const runner = new Runner(vault());
    const before = runner.state;
    expect(runner.run("item.rename", { id: "event:k", title: "Lunch " }).changes).toEqual([]);
    expect(runner.state).toBe(before);
  });

  it.each([
    [{ id: "person:ana", title: "X" }, "invalid", "Ana isn't a todo, event or note", undefined],
    [{ id: "todo:gone", title: "X" }, "not-found", "Record not found", undefined],
    [{ id: "event:g", title: "X" }, "forbidden", "Events are read-only. Edit them in Google Calendar.", "title"],
    [{ id: "todo:t", title: "" }, "invalid", "Name can't be empty", "title"],
  ])("refuses %j", (args, code, message, field) => refuses("item.rename", args, code, message, field));
});

describe("item.addFacet", () => {
  it.each([
    ["note:one", "task", { status: "todo", done: null }, undefined, "Added to Todos"],
    ["event:k", "reminders", [{ key: "r1", at: AT }], undefined, "Added reminders"],
    ["todo:t", "time", { ...TIME, source: "kora" }, undefined, "Added time"],
  ])("adds to %s the facet %s", (id, facet, value, _body, text) => {
    const { runner, result } = run("item.addFacet", { id, facet, value });
    expect(get(runner, id)[facet]).toEqual(value);
    expect(result.activity.map((a) => [a.verb, a.subject, a.text])).toEqual([["edited", id, text]]);
    expect(result.toast).toBeUndefined();
  });

  it("adds a note to a todo with the given text, or with an empty text", () => {
    const { runner, result } = run("item.addFacet", { id: "todo:t", facet: "body", value: { folder: "folder:inbox" }, body: "Notes" });
    expect(get(runner, "todo:t")["body"]).toEqual({ folder: "folder:inbox" });
    expect(runner.state.bodies.get("todo:t")).toBe("Notes");
    expect(result.activity[0]?.text).toBe("Added a note");
    const other = run("item.addFacet", { id: "event:k", facet: "body", value: { folder: "folder:inbox" } }).runner;
    expect(other.state.bodies.get("event:k")).toBe("");
  });

  it("normalises added links as link.set does", () => {
    const { runner, result } = run("item.addFacet", { id: "event:k", facet: "links", value: { people: ["person:anna", "person:ana"], project: null } });
    expect(get(runner, "event:k")["links"]).toEqual({ people: ["person:ana"] });
    expect(result.activity[0]?.text).toBe("Added links");
  });

  it.each([
    [{ id: "note:one", facet: "colour", value: "blue" }, "invalid", "colour is not a facet", "facet"],
    [{ id: "note:plan", facet: "task", value: { status: "todo", done: null } }, "invalid", "It already has a task", "facet"],
    [{ id: "todo:t", facet: "links", value: { place: "place:home" } }, "invalid", "It already has a links", "facet"],
    [{ id: "event:g", facet: "time", value: { ...TIME, source: "kora" } }, "forbidden", "Events are read-only. Edit them in Google Calendar.", undefined],
    [{ id: "note:one", facet: "task" }, "invalid", "item.addFacet needs value", "value"],
    [{ id: "note:one", facet: "links", value: {} }, "invalid", "item.addFacet needs value", "value"],
    [{ id: "org:acme", facet: "task", value: { status: "todo", done: null } }, "invalid", "Acme isn't a todo, event or note", undefined],
  ])("refuses %j", (args, code, message, field) => refuses("item.addFacet", args, code, message, field));
});

describe("item.removeFacet", () => {
  it("removes a facet the item can do without", () => {
    const { runner, result } = run("item.removeFacet", { id: "note:plan", facet: "task" });
    expect(get(runner, "note:plan")["task"]).toBeUndefined();
    expect(result.activity.map((a) => [a.verb, a.text])).toEqual([["edited", "Removed task"]]);
    expect(result.toast).toBeUndefined();
  });

  it("removes a note with its text, naming the note", () => {
    const { runner, result } = run("item.removeFacet", { id: "note:plan", facet: "body" });
    expect(get(runner, "note:plan")["body"]).toBeUndefined();
    expect(runner.state.bodies.has("note:plan")).toBe(false);
    expect(result.activity[0]?.text).toBe("Removed the note Plan");
    runner.run("undo", { txId: result.txId });
    expect(runner.state.bodies.get("note:plan")).toBe("# Plan\n\nSteps");
  });

  it("deletes an item left with nothing, offering undo that brings it back with its text", () => {
    const { runner, result } = run("item.removeFacet", { id: "note:one", facet: "body" });
    expect(runner.state.get("note:one")).toBeUndefined();
    expect(runner.state.bodies.has("note:one")).toBe(false);
    expect(result.activity.map((a) => [a.verb, a.subject, a.text])).toEqual([["deleted", "note:one", "Deleted One"]]);
    expect(result.toast).toEqual({ text: "Deleted One", undo: true });
    runner.run("undo", { txId: result.txId });
    expect(runner.state.get("note:one")).toEqual(vault().get("note:one"));
    expect(runner.state.bodies.get("note:one")).toBe("# One");
  });

  it("deletes a todo whose links are all that would be left", () => {
    const { runner } = run("item.removeFacet", { id: "todo:t", facet: "task" });
    expect(runner.state.get("todo:t")).toBeUndefined();
  });

  it("does nothing when the item lacks the facet", () => {
    const runner = new Runner(vault());
    const before = runner.state;
    const result = runner.run("item.removeFacet", { id: "event:g", facet: "task" });
    expect([result.changes, result.undoable, result.toast]).toEqual([[], false, undefined]);
    expect(runner.state).toBe(before);
  });

  it.each([
    [{ id: "event:g", facet: "time" }, "forbidden", "Events from Google Calendar are changed there.", undefined],
    [{ id: "event:g", facet: "all" }, "invalid", "all is not a facet", "facet"],
    [{ id: "person:ana", facet: "task" }, "invalid", "Ana isn't a todo, event or note", undefined],
  ])("refuses %j", (args, code, message, field) => refuses("item.removeFacet", args, code, message, field));
});

describe("link.set", () => {
  const linksAfter = (id: string, args: OpArgs) => get(run("link.set", { id, ...args }).runner, id)["links"];

  it("sets a place as context on a todo with a project and no place, removing the project", () => {
    const { runner, result } = run("link.set", { id: "todo:t", context: "place:home" });
    expect(get(runner, "todo:t")).toMatchObject({ links: { place: "place:home" }, updated: AT });
    expect(result.activity.map((a) => [a.verb, a.subject, a.text])).toEqual([["linked", "todo:t", "Changed links"]]);
    expect(result.toast).toBeUndefined();
    expect(result.undoable).toBe(true);
  });

  it.each([
    ["a project replaces the place", { links: { place: "place:home" } }, "project:p", { project: "project:p" }],
    ["a place keeps the project beside a place", { links: { place: "place:home", project: "project:p" } }, "place:flat", { place: "place:flat", project: "project:p" }],
    ["null clears the place first", { links: { place: "place:home", project: "project:p" } }, null, { project: "project:p" }],
    ["null clears the project without a place", { links: { project: "project:p", people: ["person:bo"] } }, null, { people: ["person:bo"] }],
    ["null on nothing removes nothing", {}, null, undefined],
  ])("context: %s", (_name, extra, context, links) => {
    const runner = new Runner(buildVaultState([...vault().recs.values(), rec("todo:c", "item", { title: "C", task: { status: "todo", done: null }, ...extra })], [], 1));
    runner.run("link.set", { id: "todo:c", context });
    expect(get(runner, "todo:c")["links"]).toEqual(links);
  });

  it.each([
    ["merges members, keeping people distinct and in order", { people: ["person:bo", "person:anna", "person:bo"] }, { project: "project:p", people: ["person:bo", "person:ana"] }],
    ["takes the first of several ids", { place: ["place:flat", "place:home"] }, { project: "project:p", place: "place:flat" }],
    ["removes a member given as null or an empty list", { project: null, people: [] }, undefined],
    ["leaves an undefined member alone", { project: undefined, about: "note:one" }, { project: "project:p", about: "note:one" }],
    ["keeps a mail reference", { about: "mail:t_abcdefghijklmnop" }, { project: "project:p", about: "mail:t_abcdefghijklmnop" }],
    ["keeps a time into a recording", { about: "transcript:r", aboutAt: 90 }, { project: "project:p", about: "transcript:r", aboutAt: 90 }],
  ])("links: %s", (_name, links, expected) => {
    expect(linksAfter("todo:t", { links })).toEqual(expected);
  });

  it("drops the time with the recording it pointed into", () => {
    const runner = new Runner(vault());
    runner.run("link.set", { id: "todo:t", links: { about: "transcript:r", aboutAt: 5 } });
    runner.run("link.set", { id: "todo:t", links: { about: null } });
    expect(get(runner, "todo:t")["links"]).toEqual({ project: "project:p" });
  });

  it("changes nothing when the links come out the same, in whatever order", () => {
    const runner = new Runner(buildVaultState([...vault().recs.values(), rec("todo:c", "item", { title: "C", task: { status: "todo", done: null }, links: { people: ["person:ana"], project: "project:p" } })], [], 1));
    const before = runner.state;
    const result = runner.run("link.set", { id: "todo:c", links: { project: "project:p", people: ["person:anna"] } });
    expect([result.changes, result.activity, result.undoable]).toEqual([[], [], false]);
    expect(runner.state).toBe(before);
  });

  it.each([
    [{ links: { owner: "person:ana" } }, "owner is not a link", "owner"],
    [{ links: { owner: null } }, "owner is not a link", "owner"],
    [{ links: { about: "transcript:r", aboutAt: -1 } }, "Bad time in the recording", "aboutAt"],
    [{ links: { about: "transcript:r", aboutAt: 1.5 } }, "Bad time in the recording", "aboutAt"],
    [{ links: { people: 3 } }, "people is not a time", "people"],
    [{ links: { about: "mail:nope" } }, "Linked record not found", "about"],
    [{ links: { people: ["person:ana", "person:gone"] } }, "Linked record not found", "people"],
    [{ links: { people: [{ id: "person:ana" }] } }, "Linked record not found", "people"],
    [{ links: { project: "place:home" } }, "That can't be the project", "project"],
    [{ links: { people: ["org:acme"] } }, "That can't be the people", "people"],
    [{ links: { about: "note:one", aboutAt: 3 } }, "A time only goes with a recording", "aboutAt"],
    [{ links: { aboutAt: 3 } }, "A time only goes with a recording", "aboutAt"],
    [{ context: "project:gone" }, "Linked record not found", "context"],
    [{ context: 4 }, "Linked record not found", "context"],
    [{ context: "person:ana" }, "A context is a project or a place", "context"],
    [{ links: "person:ana" }, "Links must be an object", "links"],
  ])("refuses %j", (args, message, field) => refuses("link.set", { id: "todo:t", ...args }, "invalid", message, field));

  it("refuses a record that is not an item", () => refuses("link.set", { id: "project:p", links: {} }, "invalid", "Roof isn't a todo, event or note"));
});

describe("prop.set on records that are not populated items", () => {
  it.each(["id", "type", "title", "handle", "tag", "slug", "folder", "parent", "archived", "created", "createdBy", "updated", "updatedBy", "aliases"])(
    "refuses %s, which has its own action",
    (key) => refuses("prop.set", { id: "person:ana", key, value: "x" }, "forbidden", `${key} changes only through its own action`, key),
  );

  it.each([
    ["project:p", "status"],
    ["place:home", "color"],
    ["folder:inbox", "locked"],
    ["person:ana", "role"],
  ])("answers %s's %s as unknown", (id, key) => refuses("prop.set", { id, key, value: "x" }, "invalid", `Unknown property ${key}`, key));

  it("refuses a record that does not exist", () => refuses("prop.set", { id: "project:gone", key: "status", value: "x" }, "not-found", "Record not found"));

  it("hands a person's email to the contact list edit, which this edition never issues", () =>
    refuses("prop.set", { id: "person:ana", key: "email", value: "ana@x.si" }, "forbidden", "people.field.set isn't available in Orlu Notes"));
});

describe("link and unlink on records that are not populated items", () => {
  it("sets a single relation once, with activity naming the target", () => {
    const { runner, result } = run("link", { from: "person:ana", rel: "org", to: "org:acme" });
    expect(get(runner, "person:ana")).toMatchObject({ org: "org:acme", updated: AT });
    expect(result.activity.map((a) => [a.verb, a.subject, a.text])).toEqual([["linked", "person:ana", "Linked organization Acme"]]);
    expect(result.toast).toBeUndefined();
    expect(runner.run("link", { from: "person:ana", rel: "person.org", to: "org:acme" }).changes).toEqual([]);
    const cleared = runner.run("unlink", { from: "person:ana", rel: "org" });
    expect(get(runner, "person:ana")["org"]).toBeUndefined();
    expect(cleared.activity.map((a) => [a.verb, a.text])).toEqual([["unlinked", "Removed organization"]]);
  });

  it("appends to a list once, by the target's current id, and removes one entry or all", () => {
    const runner = new Runner(vault());
    runner.run("link", { from: "stay:s", rel: "guests", to: "person:anna" });
    expect(runner.run("link", { from: "stay:s", rel: "stay.guests", to: "person:ana" }).changes).toEqual([]);
    expect(get(runner, "stay:s")["guests"]).toEqual(["person:bo", "person:ana"]);
    expect(runner.run("unlink", { from: "stay:s", rel: "guests", to: "person:org" }).changes).toEqual([]);
    const one = runner.run("unlink", { from: "stay:s", rel: "guests", to: "person:anna" });
    expect(get(runner, "stay:s")["guests"]).toEqual(["person:bo"]);
    expect(one.activity[0]?.text).toBe("Removed guests");
    runner.run("unlink", { from: "stay:s", rel: "guests" });
    expect(get(runner, "stay:s")["guests"]).toBeUndefined();
  });

  it("leaves a single relation that holds another target", () => {
    const runner = new Runner(vault());
    runner.run("link", { from: "person:ana", rel: "org", to: "org:acme" });
    expect(runner.run("unlink", { from: "person:ana", rel: "org", to: "org:other" }).changes).toEqual([]);
    expect(get(runner, "person:ana")["org"]).toBe("org:acme");
  });

  it("lets the wiki agent link a wiki page's sources, and keeps the owner from it", () => {
    const runner = new Runner(vault());
    runner.run("link", { from: "topic:w", rel: "sources", to: "note:one" }, { who: "agent/wiki" });
    expect(get(runner, "topic:w")["sources"]).toEqual(["note:one"]);
    expect(() => runner.run("link", { from: "topic:w", rel: "sources", to: "note:plan" }, OWNER)).toThrow(
      refusal("forbidden", "Wiki text is written by the wiki agent. Write a note instead."),
    );
  });

  it.each([
    ["link", { from: "person:ana", rel: "client", to: "org:acme" }, "invalid", "client is not a relation of person", "rel"],
    ["unlink", { from: "project:p", rel: "org" }, "invalid", "org is not a relation of project", "rel"],
    ["link", { from: "person:ana", rel: "org", to: "org:gone" }, "invalid", "Linked record not found", "to"],
    ["link", { from: "person:ana", rel: "org", to: "project:p" }, "invalid", "Project can't be linked as organization", "to"],
    ["link", { from: "stay:gone", rel: "guests", to: "person:ana" }, "not-found", "Record not found", undefined],
  ])("%s refuses %j", (op, args, code, message, field) => {
    refuses(op, args, code, message, field);
  });
});
