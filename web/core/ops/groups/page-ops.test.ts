import { describe, expect, it } from "vitest";
import { AT, folder, note, rec, Runner } from "../test-vault";
import type { Actor } from "../types";
import { buildVaultState } from "../../state/vault-state";
import { PLAN_TEXT, VAULT, pageRecords, pageState } from "./page-test-vault";

const WIKI: Actor = { who: "agent/wiki" };
const LONG = "x".repeat(201);

describe("page.create of a note", () => {
  it("files a new note in Vault with a heading, and opens it", () => {
    const runner = new Runner(pageState());
    const result = runner.run("page.create", { type: "note", title: "  Weekly   review ", id: "note:n1" });
    expect(runner.state.get("note:n1")).toEqual({
      id: "note:n1",
      type: "item",
      slug: "weekly-review",
      title: "Weekly review",
      aliases: [],
      archived: null,
      body: { folder: VAULT },
      created: AT,
      updated: AT,
      createdBy: "sorvel@mac",
      updatedBy: "sorvel@mac",
    });
    expect(runner.state.bodies.get("note:n1")).toBe("# Weekly review\n\n");
    expect(result.activity.map((a) => [a.verb, a.subject, a.text])).toEqual([["created", "note:n1", "Created Weekly review"]]);
    expect(result.toast).toEqual({ text: "Created Weekly review", undo: true });
    expect(result.nav).toBe("#/notes/weekly-review");
  });

  it("takes its folder, slug, text, date and the event it is about", () => {
    const runner = new Runner(pageState());
    runner.run("page.create", {
      type: "note",
      title: "Notes",
      id: "note:n2",
      folder: "folder:home",
      slug: "plan",
      body: "",
      date: "2026-03-14",
      props: { event: "event:g", colour: "ignored" },
    });
    expect(runner.state.get("note:n2")).toMatchObject({ slug: "plan-2", body: { folder: "folder:home", date: "2026-03-14" }, links: { about: "event:g" } });
    expect(runner.state.bodies.get("note:n2")).toBe("");
  });

  it("refuses a taken title with a free one as hint, and takes the hint", () => {
    const runner = new Runner(pageState());
    const attempt = () => runner.run("page.create", { type: "note", title: "plan", id: "note:n3", folder: "folder:home" });
    expect(attempt).toThrow(
      expect.objectContaining({ code: "duplicate-title", message: "A note called Plan exists", field: "title", hint: "plan · Home" }),
    );
    runner.run("page.create", { type: "note", title: "plan · Home", id: "note:n3", folder: "folder:home" });
    expect(runner.state.get("note:n3")).toMatchObject({ title: "plan · Home", slug: "plan-home" });
    // With that one taken too, the hint counts up.
    expect(() => runner.run("page.create", { type: "note", title: "Plan", id: "note:n4", folder: "folder:home" })).toThrow(
      expect.objectContaining({ hint: "Plan 2" }),
    );
  });

  it.each([
    ["invoice is not a page type", { type: "invoice", title: "X", id: "invoice:x" }, "type"],
    ["Bad id", { type: "note", title: "X", id: "person:x" }, "id"],
    ["Bad id", { type: "note", title: "X", id: "note:has space" }, "id"],
    ["Notes stay in Notes.", { type: "note", title: "X", id: "note:x", folder: "folder:wiki-topics" }, "folder"],
    ["Folder not found.", { type: "note", title: "X", id: "note:x", folder: "folder:gone" }, "folder"],
    ["People live in People.", { type: "person", title: "X", id: "person:x", folder: "folder:wiki-places" }, "folder"],
    ["Name can't be empty", { type: "note", title: " \n ", id: "note:x" }, "title"],
    ["Name is too long", { type: "note", title: LONG, id: "note:x" }, "title"],
    ["A page is limited to 1 MB", { type: "note", title: "X", id: "note:x", body: "y".repeat(1048577) }, "body"],
    ["Unknown property rate", { type: "person", title: "X", id: "person:x", props: { rate: 5 } }, "rate"],
    ["Choose one of blue, plum, crimson, brown, teal, orange, amber, green, gray", { type: "project", title: "X", id: "project:x", props: { color: "pink" } }, "color"],
  ])("refuses with %s", (message, args, field) => {
    const runner = new Runner(pageState());
    const before = runner.state;
    expect(() => runner.run("page.create", args)).toThrow(expect.objectContaining({ code: "invalid", message, field }));
    expect(runner.state).toBe(before);
  });

  it("refuses when no folder takes the type", () => {
    const runner = new Runner(buildVaultState(pageRecords().filter((r) => r.id !== "folder:wiki-people"), [], 1));
    expect(() => runner.run("page.create", { type: "person", title: "Ana", id: "person:ana" })).toThrow(
      expect.objectContaining({ code: "invalid", message: "No folder to put it in", field: "folder" }),
    );
  });
});

describe("page.create of other pages", () => {
  const others = [
    rec("person:ana", "person", { title: "Ana Kovač", folder: "folder:wiki-people", handle: "ana", tags: [] }),
    rec("place:flat", "place", { title: "Flat one", folder: "folder:wiki-places", tag: "flat", color: "blue" }),
    rec("place:old", "place", { title: "Old", folder: "folder:wiki-places", tag: "old", color: "plum", archived: AT }),
  ];

  it.each([
    ["person", "Ana", {}, { folder: "folder:wiki-people", handle: "ana-2", tags: [] }],
    ["org", "Acme d.o.o.", {}, { folder: "folder:wiki-people-organizations", handle: "acme-d-o-o" }],
    ["project", "2026 Renovation", { color: "teal" }, { folder: "folder:wiki-projects", tag: "project-2026-renovation", status: "Active", color: "teal" }],
    ["project", "Flat", {}, { tag: "flat-2", status: "Active" }],
    // Blue is worn by a place; plum only by an archived one.
    [
      "place",
      "Cabin",
      {},
      { tag: "cabin", kind: "Other", address: "", color: "plum", sharedMeters: false, units: [], readings: [], utilitiesToTenant: false, monthlyBills: [] },
    ],
    ["place", "Lake", { color: "green" }, { color: "green" }],
  ])("gives a new %s named %s the members its schema asks for", (type, title, props, members) => {
    const runner = new Runner(pageState(others));
    const id = `${type}:new`;
    const result = runner.run("page.create", { type, title, id, props });
    expect(runner.state.get(id)).toMatchObject({ id, type, title, ...members });
    expect(runner.state.bodies.has(id)).toBe(false);
    expect(result.toast?.text).toBe(type === "project" ? `Created project ${title}` : `Created ${title}`);
  });

  it("routes a new page to its own place", () => {
    const runner = new Runner(pageState());
    expect(runner.run("page.create", { type: "person", title: "Bo Berg", id: "person:bo" }).nav).toBe("#/people/bo-berg");
    expect(runner.run("page.create", { type: "place", title: "Berg", id: "place:berg" }).nav).toBe("#/places/berg");
  });
});

describe("page.rename", () => {
  it("renames Plan to Roadmap: an alias, and the first-line heading only", () => {
    const runner = new Runner(pageState());
    const result = runner.run("page.rename", { id: "note:plan", title: "Roadmap" });
    expect(runner.state.get("note:plan")).toMatchObject({ title: "Roadmap", aliases: ["Plan"], slug: "plan", updated: AT });
    expect(runner.state.bodies.get("note:plan")).toBe("# Roadmap\n\nSteps\n# Plan\n");
    expect(result.activity.map((a) => a.text)).toEqual(["Renamed Plan to Roadmap"]);
    expect(result.toast).toEqual({ text: "Renamed to Roadmap", undo: true });
    expect(result.nav).toBe("#/notes/plan");
    runner.run("undo", { txId: result.txId });
    expect(runner.state.get("note:plan")).toMatchObject({ title: "Plan", aliases: [] });
    expect(runner.state.bodies.get("note:plan")).toBe(PLAN_TEXT);
  });

  it("renames Plan to plan without an alias", () => {
    const runner = new Runner(pageState());
    runner.run("page.rename", { id: "note:plan", title: "plan" });
    expect(runner.state.get("note:plan")).toMatchObject({ title: "plan", aliases: [] });
    expect(runner.state.bodies.get("note:plan")).toBe("# plan\n\nSteps\n# Plan\n");
  });

  it.each([
    [{ addAlias: false }, ["Draft"], ["Draft"]],
    [{}, ["Draft", "roadmap"], ["Draft", "Plan"]],
    [{}, ["Plan"], ["Plan"]],
  ])("keeps aliases in order (%j, %j)", (options, aliases, expected) => {
    const runner = new Runner(pageState([note("note:alias", "folder:home", { title: "Plan", aliases, slug: "alias" })]));
    runner.run("page.rename", { id: "note:alias", title: "Roadmap", ...options });
    expect(runner.state.get("note:alias")?.aliases).toEqual(expected);
  });

  it("does nothing for an unchanged title, even one another note holds too", () => {
    // Two notes named Plan, as an import may leave them.
    const runner = new Runner(pageState([note("note:copy", "folder:home", { title: "Plan", slug: "copy" })]));
    const before = runner.state;
    const result = runner.run("page.rename", { id: "note:copy", title: "  Plan " });
    expect(result.changes).toEqual([]);
    expect(runner.state).toBe(before);
    expect(() => runner.run("page.rename", { id: "note:copy", title: "plan" })).toThrow(
      expect.objectContaining({ code: "duplicate-title", message: "A note called Plan exists", hint: "plan · Home" }),
    );
  });

  it("renames a note's own title and leaves its event's title", () => {
    const event = rec("event:k", "item", {
      title: "Kickoff",
      time: { start: AT, end: AT, allDay: false, source: "google" },
      body: { folder: VAULT, title: "Kickoff notes" },
    });
    const runner = new Runner(pageState([event]));
    runner.run("page.rename", { id: "event:k", title: "Kickoff minutes" });
    expect(runner.state.get("event:k")).toMatchObject({ title: "Kickoff", aliases: ["Kickoff notes"], body: { title: "Kickoff minutes" } });
  });

  it("names the folders of the page after it, free among their siblings", () => {
    const runner = new Runner(
      pageState([
        rec("person:bo", "person", { title: "Bo", folder: "folder:wiki-people", handle: "bo", tags: [] }),
        folder("folder:bo", { title: "Bo", parent: VAULT, bind: "person:bo" }),
        folder("folder:taken", { title: "Robert", parent: VAULT }),
      ]),
    );
    runner.run("page.rename", { id: "person:bo", title: "Robert" });
    expect(runner.state.get("person:bo")).toMatchObject({ title: "Robert", aliases: ["Bo"] });
    expect(runner.state.get("folder:bo")).toMatchObject({ title: "Robert 2", dir: "bo" });
  });

  it.each([
    ["todo:t", "New", "invalid", "Only pages can be renamed", undefined],
    ["note:gone", "New", "invalid", "Only pages can be renamed", undefined],
    ["note:day", "New", "locked", "Daily notes are named by their date.", "title"],
    ["event:g", "New", "forbidden", "Events are read-only. Edit them in Google Calendar.", "title"],
    ["note:plan", " ", "invalid", "Name can't be empty", "title"],
    ["note:plan", LONG, "invalid", "Name is too long", "title"],
    ["note:plan", "Standup", "duplicate-title", "A note called Standup exists", "title"],
    ["note:plan", "me", "duplicate-title", "A person called Me exists", "title"],
  ])("refuses to rename %s to %j", (id, title, code, message, field) => {
    const runner = new Runner(pageState());
    expect(() => runner.run("page.rename", { id, title })).toThrow(expect.objectContaining({ code, message, field }));
  });
});

describe("notes.title.set", () => {
  it("renames when the title is still the one the editor started from", () => {
    const runner = new Runner(pageState());
    const result = runner.run("notes.title.set", { id: "note:plan", title: "Roadmap", base: "Plan" });
    expect(runner.state.get("note:plan")?.title).toBe("Roadmap");
    expect(result.toast).toEqual({ text: "Renamed to Roadmap", undo: true });
  });

  it.each([
    ["note:plan", "Draft", "conflict", "This title changed in another window. Your draft is still here."],
    ["todo:t", "Call", "invalid", "Note not found"],
    ["person:me", "Me", "invalid", "Note not found"],
  ])("refuses %s from base %s", (id, base, code, message) => {
    const runner = new Runner(pageState());
    expect(() => runner.run("notes.title.set", { id, title: "Roadmap", base })).toThrow(expect.objectContaining({ code, message }));
  });
});

describe("body.set", () => {
  it("stores a new text, stamps the note and logs the edit, without a toast", () => {
    const runner = new Runner(pageState());
    const result = runner.run("body.set", { id: "note:plan", body: "# Plan\n\nDone" });
    expect(runner.state.bodies.get("note:plan")).toBe("# Plan\n\nDone");
    expect(runner.state.get("note:plan")).toMatchObject({ updated: AT, updatedBy: "sorvel@mac" });
    expect(result.activity.map((a) => [a.verb, a.text])).toEqual([["edited", "Edited Plan"]]);
    expect(result.toast).toBeUndefined();
    expect(result.undoable).toBe(true);
  });

  it("changes nothing for the same text", () => {
    const runner = new Runner(pageState());
    const before = runner.state;
    expect(runner.run("body.set", { id: "note:plan", body: PLAN_TEXT }).changes).toEqual([]);
    expect(runner.state).toBe(before);
  });

  it("makes a seeded page the wiki agent's own once it writes it", () => {
    const person = rec("person:bo", "person", { title: "Bo", folder: "folder:wiki-people", handle: "bo", tags: [], seeded: true });
    const runner = new Runner(pageState([person], [["person:bo", "Bo"]]));
    runner.run("body.set", { id: "person:bo", body: "Bo, the builder" }, WIKI);
    expect(runner.state.get("person:bo")?.["seeded"]).toBeUndefined();
    expect(runner.state.get("person:bo")?.updatedBy).toBe("agent/wiki");
  });

  it.each([
    ["todo:t", "x", "Only pages have a body"],
    ["note:gone", "x", "Only pages have a body"],
    ["note:plan", "y".repeat(1048577), "A page is limited to 1 MB"],
    ["note:plan", 5, "Invalid body"],
  ])("refuses %s", (id, body, message) => {
    const runner = new Runner(pageState());
    expect(() => runner.run("body.set", { id, body })).toThrow(expect.objectContaining({ code: "invalid", message }));
  });
});

describe("notes.property.set", () => {
  const status = { id: "p1", name: "Status", type: "text", value: "open" };
  const withStatus = () => pageState([note("note:p", VAULT, { title: "Props", slug: "props", body: { folder: VAULT, properties: [status] } })]);

  it("adds, replaces and removes a property, each against the value it started from", () => {
    const runner = new Runner(withStatus());
    const due = { id: "p2", name: "Due", type: "date", value: "2026-03-20" };
    expect(runner.run("notes.property.set", { id: "note:p", key: "p2", base: null, property: due }).activity[0]?.text).toBe("Updated property Due");
    // The same value with its members in another order is no change meanwhile.
    const reordered = { value: "open", type: "text", name: "Status", id: "p1" };
    runner.run("notes.property.set", { id: "note:p", key: "p1", base: reordered, property: { ...status, value: "done" } });
    expect(runner.state.get("note:p")?.["body"]).toEqual({ folder: VAULT, properties: [{ ...status, value: "done" }, due] });
    runner.run("notes.property.set", { id: "note:p", key: "p1", base: { ...status, value: "done" } });
    const result = runner.run("notes.property.set", { id: "note:p", key: "p2", base: due });
    expect(result.activity[0]?.text).toBe("Removed note property");
    expect(result.toast).toBeUndefined();
    expect(runner.state.get("note:p")?.["body"]).toEqual({ folder: VAULT });
  });

  it.each([
    [{ key: "p1", base: { ...status, value: "draft" } }, "conflict", "This property changed in another window. Your draft is still here."],
    [{ key: "p9", base: status }, "conflict", "This property changed in another window. Your draft is still here."],
    [{ key: "p1", base: status, property: { ...status, id: "p2" } }, "invalid", "Invalid property"],
    [{ key: "p1", base: status, property: { ...status, value: 5 } }, "invalid", "Enter a valid property value"],
    [{ key: "p2", base: null, property: { ...status, id: "p2", name: " status " } }, "invalid", "Give each property a unique name, up to 80 characters"],
    [{ id: "todo:t", key: "p1", base: null }, "invalid", "Note not found"],
  ])("refuses %j", (args, code, message) => {
    const runner = new Runner(withStatus());
    expect(() => runner.run("notes.property.set", { id: "note:p", ...args })).toThrow(expect.objectContaining({ code, message }));
  });
});

describe("page.archive and page.restore", () => {
  it("archives and restores once each, with undo", () => {
    const runner = new Runner(pageState());
    const archived = runner.run("page.archive", { id: "note:plan" });
    expect(runner.state.get("note:plan")?.archived).toBe(AT);
    expect(archived.toast).toEqual({ text: "Archived Plan", undo: true });
    expect(archived.activity.map((a) => [a.verb, a.text])).toEqual([["archived", "Archived Plan"]]);
    expect(runner.run("page.archive", { id: "note:plan" }).changes).toEqual([]);
    const restored = runner.run("page.restore", { id: "note:plan" });
    expect(runner.state.get("note:plan")?.archived).toBeNull();
    expect(restored.toast).toEqual({ text: "Restored Plan", undo: true });
    expect(restored.activity.map((a) => [a.verb, a.text])).toEqual([["restored", "Restored Plan"]]);
    expect(runner.run("page.restore", { id: "note:plan" }).changes).toEqual([]);
  });

  it.each([
    ["person:me", "forbidden", "This is you. It can't be archived."],
    ["todo:t", "invalid", "Only pages can be archived"],
  ])("refuses to archive %s", (id, code, message) => {
    const runner = new Runner(pageState());
    expect(() => runner.run("page.archive", { id })).toThrow(expect.objectContaining({ code, message }));
  });
});

describe("delete", () => {
  const pages = [
    rec("person:bo", "person", { title: "Bo", folder: "folder:wiki-people", handle: "bo", tags: [] }),
    rec("place:flat", "place", { title: "Flat", folder: "folder:wiki-places", tag: "flat", color: "blue" }),
    rec("event:own", "item", { title: "Lunch", time: { start: AT, end: AT, allDay: false, source: "kora" } }),
    rec("event:bare", "item", { title: "Sync", time: { start: AT, end: AT, allDay: false, source: "ical" } }),
  ];

  it("removes a note with its text, and undo brings both back", () => {
    const runner = new Runner(pageState());
    const result = runner.run("delete", { id: "note:plan" });
    expect(runner.state.get("note:plan")).toBeUndefined();
    expect(runner.state.bodies.has("note:plan")).toBe(false);
    expect(result.activity.map((a) => [a.verb, a.subject, a.text])).toEqual([["deleted", "note:plan", "Deleted Plan"]]);
    expect(result.toast).toEqual({ text: "Deleted Plan", undo: true });
    expect(result.nav).toBe("#/notes");
    runner.run("undo", { txId: result.txId });
    expect(runner.state.get("note:plan")?.title).toBe("Plan");
    expect(runner.state.bodies.get("note:plan")).toBe(PLAN_TEXT);
  });

  it.each([
    ["person:bo", "#/people"],
    ["place:flat", "#/money"],
    ["todo:t", undefined],
    ["event:own", undefined],
  ])("deletes %s and moves to %s", (id, nav) => {
    const runner = new Runner(pageState(pages));
    expect(runner.run("delete", { id }).nav).toBe(nav);
    expect(runner.state.get(id)).toBeUndefined();
  });

  it.each([
    ["folder:work", "invalid", "Use folder.delete for folders"],
    ["person:me", "forbidden", "This is you. It can't be deleted."],
    ["settings:main", "forbidden", "Settings can't be deleted."],
    ["event:g", "forbidden", "Events from Google Calendar are changed there. Remove the todo or the note on its own."],
    ["event:bare", "forbidden", "Events from Google Calendar are changed there."],
    ["note:gone", "not-found", "Record not found"],
  ])("refuses to delete %s", (id, code, message) => {
    const runner = new Runner(pageState(pages));
    expect(() => runner.run("delete", { id })).toThrow(expect.objectContaining({ code, message }));
  });

  it("leaves a folder of the page as a plain folder, notes and all", () => {
    const runner = new Runner(
      pageState([...pages, folder("folder:bo", { title: "Bo", parent: VAULT, bind: "person:bo" }), note("note:in", "folder:bo", { title: "In", slug: "in" })]),
    );
    runner.run("delete", { id: "person:bo", notes: "keep" });
    expect(runner.state.get("folder:bo")).toMatchObject({ title: "Bo", updated: AT });
    expect(runner.state.get("folder:bo")?.["bind"]).toBeUndefined();
    expect(runner.state.get("note:in")).toMatchObject({ body: { folder: "folder:bo" } });
  });
});

describe("pages with a folder of their own", () => {
  const projects = folder("folder:notes-projects", { title: "Projects", parent: VAULT, dir: "projects", role: "projects", locked: true });

  it("gives a new project a Notes folder in Projects, named free of its siblings", () => {
    const runner = new Runner(pageState([projects, folder("folder:taken", { title: "Roadmap", parent: projects.id })]));
    const result = runner.run("page.create", { type: "project", title: "Roadmap", id: "project:r", boundFolderId: "folder:rb" });
    expect(runner.state.get("folder:rb")).toMatchObject({ tree: "notes", parent: projects.id, title: "Roadmap 2", bind: "project:r", locked: false });
    expect(result.toast).toEqual({ text: "Created project Roadmap", undo: true });
    expect(result.nav).toBe("#/projects/roadmap");
    runner.run("undo", { txId: result.txId });
    expect(runner.state.get("folder:rb")).toBeUndefined();
    expect(runner.state.get("project:r")).toBeUndefined();
  });

  it("puts the folder of a place in Vault when there is no Places folder, without a slash in its name", () => {
    const runner = new Runner(pageState());
    runner.run("page.create", { type: "place", title: "Flat 3/B", id: "place:f", boundFolderId: "folder:fb" });
    expect(runner.state.get("folder:fb")).toMatchObject({ parent: VAULT, title: "Flat 3-B", bind: "place:f" });
  });

  const bound = (parent: string | null = projects.id) =>
    pageState([
      projects,
      folder("folder:specs", { title: "Specs", parent: projects.id }),
      rec("project:r", "project", { title: "Roadmap", folder: "folder:wiki-projects", tag: "roadmap", status: "Active" }),
      folder("folder:rb", { title: "Roadmap", parent, bind: "project:r" }),
      folder("folder:rsub", { title: "specs", parent: "folder:rb", dir: "specs" }),
      note("note:r1", "folder:rb", { title: "Kickoff", slug: "kickoff" }),
    ]);

  it("moves the notes and subfolders up when the page goes with its notes moved", () => {
    const runner = new Runner(bound());
    const result = runner.run("delete", { id: "project:r", notes: "move" });
    expect(runner.state.get("project:r")).toBeUndefined();
    expect(runner.state.get("folder:rb")).toBeUndefined();
    expect(runner.state.get("note:r1")).toMatchObject({ body: { folder: projects.id } });
    expect(runner.state.get("folder:rsub")).toMatchObject({ parent: projects.id, title: "specs 2", dir: "specs-2" });
    expect(result.toast).toEqual({ text: "Deleted Roadmap", undo: true });
    expect(result.nav).toBe("#/wiki");
    runner.run("undo", { txId: result.txId });
    expect(runner.state.get("folder:rb")).toMatchObject({ bind: "project:r" });
    expect(runner.state.get("folder:rsub")).toMatchObject({ parent: "folder:rb", title: "specs" });
    expect(runner.state.get("note:r1")).toMatchObject({ body: { folder: "folder:rb" } });
  });

  it("refuses to move the notes of a folder that has no parent", () => {
    const runner = new Runner(bound(null));
    expect(() => runner.run("delete", { id: "project:r", notes: "move" })).toThrow(
      expect.objectContaining({ code: "invalid", message: "No folder to move the pages to" }),
    );
  });
});
