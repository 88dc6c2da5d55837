import { describe, expect, it } from "vitest";
import { folderCount } from "../core/index";
import { treeState } from "./tree-fixture";
import { folderCounts, treeRows, type TreeRowsInput } from "./tree-rows";

const base: TreeRowsInput = { sort: "manual", trees: undefined, current: null, search: null, creating: null };
const ALL_OPEN = Object.fromEntries(["vault", "cesta", "cebele", "panj", "delo", "sub"].map((name) => [`notes.folder:${name}`, true]));

/** Rows as "depth id", which reads like the indented tree. */
const drawn = (input: Partial<TreeRowsInput>) => treeRows(treeState(), { ...base, ...input }).map((row) => `${row.depth} ${row.id}`);

const VAULT_NOTES = ["1 note:cvet", "1 note:dan", "1 note:eva", "1 note:caj"];

describe("treeRows", () => {
  it.each<[string, Partial<TreeRowsInput>, string[]]>([
    ["nothing stored, no current entry: only the Inbox is open", {}, ["0 folder:vault", "1 folder:cesta", "1 folder:cebele", "1 folder:delo", ...VAULT_NOTES]],
    [
      "the way down to the current note opens",
      { current: "note:matica" },
      ["0 folder:vault", "1 folder:cesta", "1 folder:cebele", "2 folder:panj", "3 note:matica", "1 folder:delo", ...VAULT_NOTES],
    ],
    [
      "the current folder opens",
      { current: "folder:delo" },
      ["0 folder:vault", "1 folder:cesta", "1 folder:cebele", "1 folder:delo", "2 note:z", "2 folder:sub", "2 note:x", "2 note:y", ...VAULT_NOTES],
    ],
    ["a stored closed Inbox", { trees: { "notes.folder:vault": false } }, ["0 folder:vault"]],
    [
      "stored expansion wins over the current path",
      { current: "note:matica", trees: { "notes.folder:cebele": false, "notes.folder:delo": true, "notes.folder:sub": "yes" } },
      ["0 folder:vault", "1 folder:cesta", "1 folder:cebele", "1 folder:delo", "2 note:z", "2 folder:sub", "2 note:x", "2 note:y", ...VAULT_NOTES],
    ],
    [
      "the chosen order applies at every level",
      { sort: "title", trees: { "notes.folder:delo": true } },
      ["0 folder:vault", "1 folder:cesta", "1 folder:cebele", "1 folder:delo", "2 folder:sub", "2 note:x", "2 note:y", "2 note:z", "1 note:cvet", "1 note:caj", "1 note:dan", "1 note:eva"],
    ],
    [
      "a search shows only the notes found and the folders leading to them, all open",
      { search: ["note:matica", "note:x", "note:old"], trees: { "notes.folder:vault": false } },
      ["0 folder:vault", "1 folder:cebele", "2 folder:panj", "3 note:matica", "1 folder:delo", "2 note:x"],
    ],
    ["a search that found nothing", { search: [] }, []],
    [
      "a new folder in a folder: right below its row, above its contents",
      { creating: "folder:cebele", current: "note:matica" },
      ["0 folder:vault", "1 folder:cesta", "1 folder:cebele", "2 new-folder:folder:cebele", "2 folder:panj", "3 note:matica", "1 folder:delo", ...VAULT_NOTES],
    ],
    [
      "a new folder in the root: last",
      { creating: "folder:vault" },
      ["0 folder:vault", "1 folder:cesta", "1 folder:cebele", "1 folder:delo", ...VAULT_NOTES, "1 new-folder:folder:vault"],
    ],
    [
      "the folders above a new folder's row open to show it",
      { creating: "folder:panj", trees: { "notes.folder:vault": false, "notes.folder:cebele": false } },
      ["0 folder:vault", "1 folder:cesta", "1 folder:cebele", "2 folder:panj", "3 new-folder:folder:panj", "1 folder:delo", ...VAULT_NOTES],
    ],
  ])("%s", (_, input, expected) => {
    expect(drawn(input)).toEqual(expected);
  });

  it("gives each folder its count of unarchived notes, subfolders included, and nothing to other rows", () => {
    const state = treeState();
    const rows = treeRows(state, { ...base, trees: ALL_OPEN, creating: "folder:sub" });
    expect(rows.filter((row) => row.kind === "folder").map((row) => [row.id, row.count])).toEqual(
      rows.filter((row) => row.kind === "folder").map((row) => [row.id, folderCount(state, row.id)]),
    );
    expect(Object.fromEntries(rows.map((row) => [row.id, row.count]))).toMatchObject({ "folder:vault": 8, "folder:cebele": 1, "folder:cesta": 0, "folder:delo": 3 });
    expect(rows.filter((row) => row.kind !== "folder").every((row) => row.count === 0)).toBe(true);
    // Six folders, eight unarchived notes and the name row.
    expect(rows.length).toBe(15);
  });

  it("counts once per vault state", () => {
    const state = treeState();
    expect(folderCounts(state)).toBe(folderCounts(state));
    expect(folderCounts(treeState())).not.toBe(folderCounts(state));
  });
});
