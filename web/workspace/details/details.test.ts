import { describe, expect, it } from "vitest";
import { buildVaultState, defaultDocument, type VaultRecord } from "../../core/index";
import { noteFacts, outlineOf, stampLabel, tabAfterKey, type DetailsTab } from "./details";

describe("tabAfterKey", () => {
  it.each<[DetailsTab, string, DetailsTab | null]>([
    ["details", "ArrowRight", "outline"],
    ["links", "ArrowRight", "details"],
    ["details", "ArrowLeft", "links"],
    ["outline", "ArrowLeft", "details"],
    ["links", "Home", "details"],
    ["details", "End", "links"],
    ["outline", "ArrowDown", null],
    ["outline", "Enter", null],
  ])("%s + %s → %s", (current, key, expected) => {
    expect(tabAfterKey(current, key)).toBe(expected);
  });
});

describe("stampLabel", () => {
  it.each([
    ["2026-03-14T09:05:00", "Saturday, 14 March 2026 at 09:05"],
    ["2026-03-14", "Saturday, 14 March 2026"],
    ["not a time", "not a time"],
  ])("%s → %s", (stamp, expected) => {
    expect(stampLabel(stamp)).toBe(expected);
  });
});

describe("noteFacts", () => {
  const base = { aliases: [], archived: null, createdBy: "manual", updatedBy: "manual" };
  const ideas: VaultRecord = { ...base, id: "folder:ideas", type: "folder", slug: "ideas", title: "Ideas", created: "2026-01-01T00:00:00", updated: "2026-01-01T00:00:00", tree: "notes", parent: "folder:notes-inbox", dir: "ideas" };
  const note = (folder: string, extra: Record<string, unknown> = {}): VaultRecord => ({
    ...base,
    id: "item:plan",
    type: "item",
    slug: "plan",
    title: "Plan",
    created: "2026-03-01T08:00:00",
    updated: "2026-03-14T09:05:00",
    body: { folder },
    ...extra,
  });
  const state = buildVaultState([...defaultDocument().recs, ideas], [], 1);

  it("gives the shown title, the folder path top first and both stamps", () => {
    expect(noteFacts(state, note("folder:ideas"))).toEqual({ title: "Plan", folder: "Vault / Ideas", created: "2026-03-01T08:00:00", updated: "2026-03-14T09:05:00" });
  });

  it.each([
    ["a title of the body", note("folder:ideas", { body: { folder: "folder:ideas", title: "Own" } }), "Own", "Vault / Ideas"],
    ["no title", note("folder:notes-inbox", { title: "" }), "Untitled", "Vault"],
    ["a folder that is gone", note("folder:gone"), "Plan", ""],
  ])("with %s", (_name, rec, title, folder) => {
    expect(noteFacts(state, rec)).toMatchObject({ title, folder });
  });
});

describe("outlineOf", () => {
  it("lists headings in order with their level, nested ones too, as plain text", () => {
    const text = "# Plan\n\nIntro\n\n## The **first** step\n\n> ### Quoted\n\n- item\n\n  #### In a list\n\n```\n# not a heading\n```\n";
    expect(outlineOf(text).map(({ level, title }) => [level, title])).toEqual([
      [1, "Plan"],
      [2, "The first step"],
      [3, "Quoted"],
      [4, "In a list"],
    ]);
  });

  it("tells headings of the same text apart, and gives nothing for a text without headings", () => {
    const ids = outlineOf("# A\n\n# A").map((e) => e.id);
    expect(ids).toHaveLength(2);
    expect(ids[0]).not.toBe(ids[1]);
    expect(outlineOf("Just text.\n")).toEqual([]);
  });
});
