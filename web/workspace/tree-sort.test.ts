import { describe, expect, it } from "vitest";
import { applyChanges, type VaultRecord } from "../core/index";
import { treeState } from "./tree-fixture";
import { readTreeSort, sortChildren, type TreeSort } from "./tree-sort";

const ids = (recs: readonly VaultRecord[]) => recs.map((rec) => rec.id);

describe("sortChildren", () => {
  it.each<[TreeSort, string, string[]]>([
    // Folders by name, then notes newest first; archived notes never show.
    ["manual", "folder:vault", ["folder:cesta", "folder:cebele", "folder:delo", "note:cvet", "note:dan", "note:eva", "note:caj"]],
    // Listed entries first in their listed order, the rest after them; a listed id that is gone is skipped.
    ["manual", "folder:delo", ["note:z", "folder:sub", "note:x", "note:y"]],
    // Slovenian: č is a letter of its own after c; a note sorts by its body's title; the last two tie on title order by id.
    ["title", "folder:vault", ["folder:cesta", "folder:cebele", "folder:delo", "note:cvet", "note:caj", "note:dan", "note:eva"]],
    ["title", "folder:delo", ["folder:sub", "note:x", "note:y", "note:z"]],
    // Newest first, folders before notes, equal stamps by id.
    ["updated", "folder:vault", ["folder:cesta", "folder:delo", "folder:cebele", "note:cvet", "note:dan", "note:eva", "note:caj"]],
    ["created", "folder:vault", ["folder:cebele", "folder:cesta", "folder:delo", "note:caj", "note:dan", "note:cvet", "note:eva"]],
    ["title", "note:cvet", []],
    ["manual", "folder:missing", []],
  ])("%s order of %s", (sort, folderId, expected) => {
    expect(ids(sortChildren(treeState(), folderId, sort))).toEqual(expected);
  });

  it("follows each new state: a renamed note moves, and so does a changed manual order", () => {
    let state = treeState();
    expect(ids(sortChildren(state, "folder:vault", "title")).slice(3)).toEqual(["note:cvet", "note:caj", "note:dan", "note:eva"]);
    expect(ids(sortChildren(state, "folder:delo", "manual"))).toEqual(["note:z", "folder:sub", "note:x", "note:y"]);
    const eva = state.get("note:eva") as VaultRecord;
    const delo = state.get("folder:delo") as VaultRecord;
    state = applyChanges(state, [
      { kind: "rec", id: eva.id, before: eva, after: { ...eva, title: "Ajda" } },
      { kind: "rec", id: delo.id, before: delo, after: { ...delo, zelnoOrder: ["note:y"] } },
    ]);
    expect(ids(sortChildren(state, "folder:vault", "title")).slice(3)).toEqual(["note:eva", "note:cvet", "note:caj", "note:dan"]);
    expect(ids(sortChildren(state, "folder:delo", "manual"))).toEqual(["note:y", "folder:sub", "note:x", "note:z"]);
  });
});

describe("readTreeSort", () => {
  it.each<[unknown, TreeSort]>([
    ["title", "title"],
    ["updated", "updated"],
    ["created", "created"],
    ["manual", "manual"],
    ["recent", "manual"],
    [undefined, "manual"],
    [3, "manual"],
  ])("%j reads as %s", (value, expected) => {
    expect(readTreeSort(value)).toBe(expected);
  });
});
