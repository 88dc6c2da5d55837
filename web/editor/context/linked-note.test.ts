import { describe, expect, it } from "vitest";
import { buildVaultState } from "../../core/index";
import { note, rec } from "../../core/ops/test-vault";
import { linkedNoteIn } from "./linked-note";

const state = buildVaultState([
  rec("folder:inbox", "folder", { tree: "notes", parent: null, dir: "inbox", locked: false, role: "inbox" }),
  note("item:plan", "folder:inbox", { title: "Garden plan", slug: "garden-plan" }),
  note("item:old", "folder:inbox", { title: "Old plan", slug: "old-plan", archived: "2026-03-02T09:00:00" }),
  rec("person:ana", "person", { title: "Ana", handle: "ana", tags: [] }),
], [], 1);

describe("the note a link opens", () => {
  // `^` marks the place in the line.
  it.each([
    ["see [[Garden^ plan]] now", "item:plan"],
    ["see [[Garden plan|the plan^]] now", "item:plan"],
    ["see [the pl^an](#/notes/garden-plan)", "item:plan"],
    ["see [[garden plan^]]", null],
    ["![[Garden^ plan]]", null],
    ["see [[Old^ plan]]", null],
    ["see [[An^a]]", null],
    ["see [x](#/notes/old-plan^)", null],
    ["see [x](https://example.com/#/notes/garden-plan^)", null],
    ["[[Garden plan]] and ^more", null],
  ])("%s", (marked, expected) => {
    const offset = marked.indexOf("^");
    expect(linkedNoteIn(state, marked.replace("^", ""), offset)).toBe(expected);
  });
});
