import { describe, expect, it } from "vitest";
import { buildVaultState, type VaultRecord } from "../../core/index";
import { isBodyEmpty, isTitleHeading, leadingHeading, notePreview } from "./title-heading";

function note(title: string, body: Record<string, unknown> = {}): VaultRecord {
  return {
    id: "item:n1",
    type: "item",
    slug: "n1",
    title,
    aliases: [],
    archived: null,
    created: "2026-03-01T09:00:00",
    createdBy: "manual",
    updated: "2026-03-01T09:00:00",
    updatedBy: "manual",
    body: { folder: "folder:inbox", ...body },
  };
}

describe("leadingHeading", () => {
  it.each<[string, string | null]>([
    ["# Garden plan\ntext", "Garden plan"],
    ["\n\n  #  Spaced  \ntext", "Spaced"],
    ["## Second level", null],
    ["#tag first", null],
    ["#", null],
    ["# ", null],
    ["text\n# Later", null],
    ["", null],
  ])("%j → %j", (body, expected) => {
    expect(leadingHeading(body)).toBe(expected);
  });
});

describe("the title heading", () => {
  it.each<[string, VaultRecord, string, boolean]>([
    ["repeats the title, normalised", note("Garden Plan"), "  garden   plan ", true],
    ["folds letters as titles do", note("Đakovo trip"), "Dakovo Trip", true],
    ["repeats the body's own title", note("Record title", { title: "Body title" }), "Body title", true],
    ["not the record title when the body has its own", note("Record title", { title: "Body title" }), "Record title", false],
    ["repeats a daily note's long date", note("Sat 14 Mar", { date: "2026-03-14" }), "Saturday, 14 March 2026", true],
    ["or its title", note("Sat 14 Mar", { date: "2026-03-14" }), "Sat 14 Mar", true],
    ["another date is not", note("Sat 14 Mar", { date: "2026-03-14" }), "Sunday, 15 March 2026", false],
    ["other text is not", note("Garden Plan"), "Garden", false],
  ])("%s", (_, rec, heading, expected) => {
    expect(isTitleHeading(rec, heading)).toBe(expected);
  });
});

describe("notePreview", () => {
  const rec = note("Garden Plan");
  const preview = (body: string, max?: number) => notePreview(buildVaultState([rec], [[rec.id, body]], 1), rec, max);

  it.each([
    ["drops a title heading", "# Garden plan\nBeds and *seeds*.", "Beds and seeds."],
    ["keeps any other heading", "# Tools\nBeds.", "Tools Beds."],
    ["reads a missing body as empty", "", ""],
  ])("%s", (_, body, expected) => {
    expect(preview(body)).toBe(expected);
  });

  it("cuts to 160 characters unless told otherwise", () => {
    expect(preview("word ".repeat(100))).toHaveLength(160);
    expect(preview("word ".repeat(100), 120)).toHaveLength(120);
  });
});

describe("isBodyEmpty", () => {
  const rec = note("Garden Plan");
  it.each<[string, boolean]>([
    ["", true],
    [" \n\t\n", true],
    ["# Garden Plan", true],
    ["\n# Garden Plan\n\n", true],
    ["# Garden Plan\nx", false],
    ["# Other", false],
    ["text", false],
  ])("%j → %s", (body, expected) => {
    expect(isBodyEmpty(rec, body)).toBe(expected);
  });
});
