import { describe, expect, it } from "vitest";
import { displayTitle, isKind, isPage, itemKind, recordRoute, shortName } from "./record-types";
import type { VaultRecord } from "./records";

const rec = (id: string, type: string, extra: Record<string, unknown> = {}): VaultRecord => ({
  id,
  type,
  slug: "the-slug",
  title: "The title",
  aliases: [],
  archived: null,
  created: "2026-03-01",
  createdBy: "manual",
  updated: "2026-03-01",
  updatedBy: "manual",
  ...extra,
});

describe("recordRoute", () => {
  it.each<[string, VaultRecord | undefined, string]>([
    ["a note", rec("note:a", "item", { body: { folder: "f" } }), "#/notes/the-slug"],
    ["a note with its own slug", rec("event:a", "item", { body: { folder: "f", slug: "own" }, time: {} }), "#/notes/own"],
    ["a todo", rec("todo:abc", "item", { task: {} }), "#/todos/abc"],
    ["an event", rec("event:e1", "item", { time: { start: "2026-03-14T10:00:00" } }), "#/calendar/day/2026-03-14?sheet=event/e1"],
    ["a bare item", rec("item:x", "item"), "#/inbox"],
    ["a folder", rec("folder:abc", "folder", { tree: "wiki" }), "#/wiki/f/abc"],
    ["an old note", rec("note:n", "note"), "#/notes/the-slug"],
    ["a topic", rec("topic:t", "topic"), "#/wiki/the-slug"],
    ["a person", rec("person:p", "person"), "#/people/the-slug"],
    ["an org", rec("org:o", "org"), "#/people/the-slug"],
    ["a place", rec("place:p", "place"), "#/places/the-slug"],
    ["a project", rec("project:p", "project"), "#/projects/the-slug"],
    ["the settings", rec("settings:main", "settings"), "#/settings"],
    ["a proposal", rec("proposal:x1", "proposal"), "#/inbox?sheet=approve/x1"],
    ["a mark", rec("mark:m", "mark"), "#/inbox"],
    ["an invoice", rec("invoice:i", "invoice"), "#/inbox"],
    ["a missing record", undefined, "#/inbox"],
  ])("%s routes to %s", (_, record, route) => {
    expect(recordRoute(record)).toBe(route);
  });
});

describe("displayTitle", () => {
  it.each<[VaultRecord | undefined, string]>([
    [rec("note:a", "item"), "The title"],
    [rec("proposal:a", "proposal", { title: null, summary: "Merge people" }), "Merge people"],
    [rec("mark:a", "mark", { title: null, rowKey: "row-7" }), "row-7"],
    [rec("settings:main", "settings", { title: null }), "Settings"],
    [rec("org:a", "org", { title: null }), "the-slug"],
    [undefined, "Deleted"],
  ])("%#: %s", (record, title) => {
    expect(displayTitle(record)).toBe(title);
  });
});

describe("shortName", () => {
  it.each<[string, Record<string, unknown>, string]>([
    ["person", { title: "Ana Novak" }, "Ana"],
    ["person", { title: "Ana" }, "Ana"],
    ["person", { title: "Ana & Bor" }, "Ana & Bor"],
    ["person", { title: "Novak Family" }, "Novak Family"],
    ["org", { title: "Acme Holdings d.o.o.", short: "Acme" }, "Acme"],
    ["org", { title: "Acme Holdings" }, "Acme Holdings"],
    ["project", { title: "Garden shed" }, "Garden shed"],
  ])("%s %j → %s", (type, extra, name) => {
    expect(shortName(rec(`${type}:x`, type, extra))).toBe(name);
  });
});

describe("kinds", () => {
  it("tells notes, todos and events apart by facet", () => {
    const both = rec("todo:a", "item", { task: {}, time: {} });
    expect(itemKind(both)).toBe("todo");
    expect(isKind(both, "event")).toBe(true);
    expect(isKind(both, "note")).toBe(false);
    expect(itemKind(rec("item:a", "item", { body: { folder: "f" }, task: {} }))).toBe("note");
    expect(isKind(rec("note:a", "note"), "note")).toBe(true);
    expect(isPage(rec("org:a", "org"))).toBe(true);
    expect(isPage(rec("note:a", "item", { body: { folder: "f" } }))).toBe(false);
  });
});
