import { describe, expect, it } from "vitest";
import { cycle } from "./picker-rows";
import { selectRows, selectSearches, type SelectInput } from "./select-rows";

const input = (over: Partial<SelectInput>): SelectInput => ({
  options: ["todo", "doing", "done", "Čakanje"],
  labels: { todo: "To do", doing: "Doing", done: "Done" },
  value: "doing",
  query: "",
  creatable: false,
  allowClear: false,
  ...over,
});

const labels = (over: Partial<SelectInput>) => selectRows(input(over)).map((row) => (row.checked ? `✓ ${row.label}` : row.label));

describe("select picker", () => {
  it.each([
    ["every option, the current one checked", {}, ["To do", "✓ Doing", "Done", "Čakanje"]],
    ["options whose label contains the folded query", { query: "DO" }, ["To do", "✓ Doing", "Done"]],
    ["diacritics folded", { query: "cak" }, ["Čakanje"]],
    ["create when nothing equals the query", { query: "Waiting", creatable: true }, ["Create ‘Waiting’"]],
    ["no create when an option's label equals it", { query: "to do", creatable: true }, ["To do"]],
    ["no create when an option's value equals it", { query: "TODO", creatable: true }, []],
    ["clear when allowed and a value is set", { query: "done", allowClear: true }, ["Done", "Clear"]],
    ["no clear without a value", { allowClear: true, value: null, query: "todo" }, []],
  ])("%s", (_, over, expected) => {
    expect(labels(over)).toEqual(expected);
  });

  it.each([
    [6, false, false],
    [7, false, true],
    [2, true, true],
  ])("%i options, creatable %s: search field %s", (count, creatable, expected) => {
    expect(selectSearches(count, creatable)).toBe(expected);
  });
});

describe("highlight", () => {
  it.each([
    [0, 3, 1, 1],
    [2, 3, 1, 0],
    [0, 3, -1, 2],
    [-1, 3, 1, 0],
    [-1, 3, -1, 2],
    [0, 0, 1, -1],
  ] as const)("from %i of %i by %i goes to %i", (from, count, step, to) => {
    expect(cycle(from, count, step)).toBe(to);
  });
});
