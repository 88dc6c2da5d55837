import { describe, expect, it } from "vitest";
import { buildVaultState } from "../../core/index";
import { rec } from "../../core/ops/test-vault";
import { relationRows, type RelationInput } from "./relation-rows";

const ARCHIVED = "2026-03-02T09:00:00";
const state = buildVaultState(
  [
    rec("person:ana", "person", { title: "Ana Novak", aliases: ["Anči"] }),
    rec("person:andrej", "person", { title: "Andrej Kos" }),
    rec("person:spela", "person", { title: "Špela Horvat" }),
    rec("person:jana", "person", { title: "Jana" }),
    rec("person:kranjc", "person", { title: "Jana Kranjc" }),
    rec("person:marjana", "person", { title: "Marjana" }),
    rec("person:old", "person", { title: "Ana Old", archived: ARCHIVED }),
    rec("project:garden", "project", { title: "Garden" }),
    rec("project:anex", "project", { title: "Annex" }),
    rec("topic:an", "topic", { title: "Anatomy" }),
    rec("item:plan", "item", { title: "Plan", body: { folder: "folder:inbox" } }),
    rec("item:call", "item", { title: "Call Ana", task: { status: "todo" } }),
    ...Array.from({ length: 10 }, (_, i) => rec(`person:b${i}`, "person", { title: `Banana ${i}` })),
  ],
  [],
  1,
);

const input = (over: Partial<RelationInput>): RelationInput => ({
  state,
  query: "",
  to: ["person"],
  many: false,
  selected: [],
  recent: [],
  allowClear: false,
  label: "Person",
  ...over,
});

const shown = (over: Partial<RelationInput>) =>
  relationRows(input(over)).map((row) => [row.section ?? "", row.label, row.hint ?? "", row.checked === true]);

describe("relation picker without a query", () => {
  it("lists the linked records, then up to five recent ones of the allowed types that are neither archived nor linked", () => {
    const recent = ["project:garden", "person:old", "person:ana", "person:andrej", "person:spela", "person:jana", "gone:x", 7, "person:b1", "person:b2", "person:b3"];
    expect(shown({ selected: ["person:ana"], recent })).toEqual([
      ["", "Ana Novak", "Person", true],
      ["Recent", "Andrej Kos", "Person", false],
      ["Recent", "Špela Horvat", "Person", false],
      ["Recent", "Jana", "Person", false],
      ["Recent", "Banana 1", "Person", false],
      ["Recent", "Banana 2", "Person", false],
    ]);
  });

  it.each([
    ["single choice with clearing and a link", { allowClear: true, selected: ["person:ana"] }, true],
    ["several", { allowClear: true, selected: ["person:ana"], many: true }, false],
    ["clearing not allowed", { selected: ["person:ana"] }, false],
    ["nothing linked", { allowClear: true }, false],
  ])("offers Remove <label>: %s", (_, over, offered) => {
    const last = relationRows(input(over)).at(-1);
    expect(last?.label === "Remove Person").toBe(offered);
  });

  it("shows nothing when nothing is linked or recent, and a recent preference that is no list", () => {
    expect(relationRows(input({ recent: "person:ana" }))).toEqual([]);
  });
});

describe("relation picker with a query", () => {
  it.each([
    ["a whole title, then titles starting with it, then the rest", "jana", ["Jana", "Jana Kranjc", "Marjana"]],
    ["at most eight", "ana", ["Ana Novak", "Banana 0", "Banana 1", "Banana 2", "Banana 3", "Banana 4", "Banana 5", "Banana 6"]],
    ["letters folded and case ignored", "SPELA", ["Špela Horvat"]],
    ["an alias", "anci", ["Ana Novak"]],
    ["blanks collapsed", "  andrej   kos ", ["Andrej Kos"]],
    ["archived records left out", "old", []],
  ])("matches %s", (_, query, titles) => {
    const rows = relationRows(input({ query })).filter((row) => !row.action);
    expect(rows.map((row) => row.label)).toEqual(titles);
  });

  it("ranks prefixes above the rest across types", () => {
    const rows = relationRows(input({ query: "an", to: ["person", "project"] })).filter((row) => !row.action);
    expect(rows.slice(0, 4).map((row) => row.label)).toEqual(["Ana Novak", "Andrej Kos", "Annex", "Banana 0"]);
  });

  it("offers to create the text as each allowed page type but notes and wiki pages, unless that title exists", () => {
    const to = ["person", "project", "topic", "note"];
    expect(relationRows(input({ query: "Pia", to })).map((row) => row.label)).toEqual(["Create ‘Pia’ as Person", "Create ‘Pia’ as Project"]);
    expect(relationRows(input({ query: "garden", to })).map((row) => row.label)).toEqual(["Garden", "Create ‘garden’ as Person"]);
  });

  it("tells items apart by kind and labels them so", () => {
    expect(shown({ query: "a", to: ["note"] })).toEqual([["", "Plan", "Note", false]]);
    expect(shown({ query: "call", to: ["todo", "note"], selected: ["item:call"] })).toEqual([["", "Call Ana", "Todo", true]]);
  });
});
