import { describe, expect, it } from "vitest";
import { buildVaultState, type VaultRecord } from "../../core/index";
import { newTabNotes } from "./new-tab-notes";

function note(slug: string, title: string, day: number, extra: Record<string, unknown> = {}): VaultRecord {
  const updated = `2026-03-${String(day).padStart(2, "0")}T09:00:00`;
  return {
    id: `item:${slug}`,
    type: "item",
    slug,
    title,
    aliases: [],
    archived: null,
    created: "2026-01-01T08:00:00",
    createdBy: "manual",
    updated,
    updatedBy: "manual",
    body: { folder: "folder:notes-inbox" },
    ...extra,
  };
}

const state = buildVaultState(
  [
    note("garden", "Garden plan", 10),
    note("budget", "Budget", 12),
    note("blank", "", 11),
    note("zvezek", "Šolski ZVEZEK", 9),
    note("renamed", "Old", 8, { body: { folder: "folder:notes-inbox", title: "Garden shed" } }),
    note("archived", "Garden archive", 20, { archived: "2026-03-20T09:00:00" }),
    ...Array.from({ length: 12 }, (_, i) => note(`many-${i}`, `Many ${i}`, 1)),
  ],
  [],
  1,
);

const slugs = (list: readonly VaultRecord[]) => list.map((r) => r.slug);
const NONE = new Set<string>();

describe("newTabNotes", () => {
  it.each<[string, string, ReadonlySet<string>, string[]]>([
    ["holds the query anywhere, case aside, changed last first", "GARDEN", NONE, ["garden", "renamed"]],
    ["matches letters outside ASCII case-insensitively", "šolski zv", NONE, ["zvezek"]],
    ['finds a note without a title as "Untitled"', "untit", NONE, ["blank"]],
    ["leaves out notes shown in other panes", "garden", new Set(["item:garden"]), ["renamed"]],
    ["reads the note's own title, not its record title", "old", NONE, []],
    ["ignores spaces around the query", "  budget ", NONE, ["budget"]],
    ["never offers archived notes", "archive", NONE, []],
  ])("%s", (_name, query, exclude, expected) => {
    expect(slugs(newTabNotes(state, query, exclude))).toEqual(expected);
  });

  it("without a query offers the 8 notes changed last", () => {
    expect(slugs(newTabNotes(state, "", new Set(["item:budget"])))).toEqual(["blank", "garden", "zvezek", "renamed", "many-0", "many-1", "many-10", "many-11"]);
  });

  it("stops at the limit it is given", () => {
    expect(newTabNotes(state, "many", NONE, 3)).toHaveLength(3);
    expect(newTabNotes(state, "many", NONE)).toHaveLength(8);
  });
});
