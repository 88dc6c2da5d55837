import { describe, expect, it } from "vitest";
import { buildVaultState } from "../core/index";
import { folder, rec } from "../core/ops/test-vault";
import { createFeatureRegistry } from "../frame/registry/feature-registry";
import { FEATURES, KERNEL } from "./features";

const registry = createFeatureRegistry();
registry.registerFeature(KERNEL);
for (const feature of FEATURES) registry.registerFeature(feature);
registry.sealRegistry();

const state = buildVaultState(
  [
    folder("folder:notes", { title: "Notes" }),
    folder("folder:plans", { title: "Plans", parent: "folder:notes" }),
    folder("folder:daily", { title: "Daily", role: "daily", locked: true }),
    folder("folder:bound", { title: "Roof", bind: "project:roof", tree: "wiki" }),
    rec("note:trip", "note", { folder: "folder:plans" }),
    rec("note:loose", "note", { folder: "folder:gone" }),
    rec("org:acme", "org", { title: "Acme Holdings", short: "Acme", folder: "folder:bound" }),
    rec("project:roof", "project", { title: "Roof", client: "org:acme", folder: "folder:bound" }),
    rec("project:solo", "project", { title: "Solo", folder: "folder:bound" }),
    rec("person:me", "person", { title: "Ana Novak", handle: "ana", isYou: true, folder: "folder:bound" }),
    rec("item:synced", "item", { title: "Standup", time: { start: "2026-03-14T09:00", source: "google" } }),
    rec("item:both", "item", { title: "Prep", task: { status: "todo" }, time: { start: "2026-03-14T09:00", source: "google" } }),
    rec("item:ours", "item", { title: "Lunch", time: { start: "2026-03-14T12:00", source: "kora" } }),
  ],
  [],
  1,
);
const record = (id: string) => state.get(id)!;

describe("type entries", () => {
  it.each([
    ["note:trip", "Note · Notes › Plans"],
    ["note:loose", "Note"],
    ["project:roof", "Project · Acme"],
    ["project:solo", "Project"],
  ])("subtitles %s as %s", (id, subtitle) => {
    const rec = record(id);
    expect(registry.typeOf(rec.type)!.subtitle!(rec, state, "2026-03-14")).toBe(subtitle);
  });

  it.each([
    ["item:synced", "Events from Google Calendar are changed there."],
    ["item:both", "Events from Google Calendar are changed there. Remove the todo or the note on its own."],
    ["item:ours", null],
    ["folder:daily", "Daily notes live here."],
    ["folder:bound", "Belongs to Roof. Delete the project instead."],
    ["folder:plans", null],
    ["person:me", "This is you. It can't be deleted."],
  ])("refuses to delete %s with its reason", (id, reason) => {
    const rec = record(id);
    expect(registry.typeOf(rec.type)!.deletable!(rec, state)).toBe(reason);
  });

  it("routes every type through the record's own route", () => {
    expect(registry.typeOf("note")!.route(record("note:trip"), state)).toBe("#/notes/trip");
    expect(registry.typeOf("project")!.route(record("project:roof"), state)).toBe("#/projects/roof");
    expect(registry.typeOf("settings")!.title!(rec("settings:main", "settings", { title: null }), state, "2026-03-14")).toBe("Settings");
  });

  it("keeps system types out of search", () => {
    expect(["proposal", "mark", "settings"].map((t) => registry.typeOf(t)!.searchRank)).toEqual([-1, -1, -1]);
    expect(registry.typeOf("person")!.searchRank).toBe(0);
  });
});
