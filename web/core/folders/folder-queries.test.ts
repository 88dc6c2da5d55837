import { describe, expect, it } from "vitest";
import { folder, note, rec } from "../ops/test-vault";
import type { VaultRecord } from "../records/records";
import { folderState } from "./folder-fixture";
import {
  folderCount,
  folderPath,
  isInside,
  pageTypeOf,
  pagesOf,
  placementOf,
  subfolders,
  topFolders,
  treeOrder,
} from "./folder-queries";

const ids = (list: readonly VaultRecord[]) => list.map((r) => r.id);

describe("placement", () => {
  it.each<[string, VaultRecord, string | undefined, string | undefined]>([
    ["a note", note("note:n", "folder:x"), "folder:x", "note"],
    ["a wiki page", rec("topic:t", "topic", { folder: "folder:w" }), "folder:w", "topic"],
    ["a stored note page", rec("note:p", "note", { folder: "folder:x" }), "folder:x", "note"],
    ["a todo", rec("todo:t", "item", { task: { status: "todo", done: null } }), undefined, undefined],
    ["a folder", folder("folder:f", { parent: "folder:x" }), undefined, undefined],
    ["a settings record", rec("settings:main", "settings", { folder: "folder:x" }), undefined, undefined],
  ])("%s", (_, entry, placement, type) => {
    expect(placementOf(entry)).toBe(placement);
    expect(pageTypeOf(entry)).toBe(type);
  });
});

describe("folder queries", () => {
  const state = folderState();

  it("lists subfolders by name with Slovenian collation, in one tree when asked", () => {
    expect(ids(subfolders(state, "folder:root"))).toEqual([
      "folder:cesta",
      "folder:cebele",
      "folder:delo",
      "folder:ideas",
      "folder:meet",
      "folder:bound",
      "folder:safe",
    ]);
    expect(ids(topFolders(state, "wiki"))).toEqual(["folder:w-own", "folder:w-people", "folder:w-projects", "folder:w-topics"]);
    expect(ids(topFolders(state, "notes"))).toEqual(["folder:root"]);
    expect(subfolders(state, "folder:gone")).toEqual([]);
  });

  it("lists a Notes folder's pages latest first, ties in document order, archived ones only when asked", () => {
    expect(ids(pagesOf(state, "folder:ideas"))).toEqual(["note:b", "note:a", "note:c"]);
    expect(ids(pagesOf(state, "folder:ideas", true))).toEqual(["note:b", "note:a", "note:c", "note:old"]);
    expect(pagesOf(state, "folder:gone")).toEqual([]);
  });

  it("lists a wiki folder's pages by title with Slovenian collation", () => {
    expect(ids(pagesOf(state, "folder:w-own"))).toEqual(["topic:c", "topic:d", "topic:z"]);
  });

  it("counts unarchived pages in a folder and below it", () => {
    expect(folderCount(state, "folder:ideas")).toBe(4);
    expect(folderCount(state, "folder:root")).toBe(4);
    expect(folderCount(state, "folder:deep")).toBe(1);
    expect(folderCount(state, "folder:gone")).toBe(0);
  });

  it("counts through a stored parent cycle without looping", () => {
    const cycled = folderState([], { "folder:ideas": { parent: "folder:deep" } });
    expect(folderCount(cycled, "folder:ideas")).toBe(4);
  });

  it.each<[string, string, boolean]>([
    ["folder:deep", "folder:ideas", true],
    ["folder:deep", "folder:root", true],
    ["folder:ideas", "folder:ideas", true],
    ["folder:ideas", "folder:deep", false],
    ["folder:cesta", "folder:ideas", false],
  ])("isInside(%s, %s) is %s", (inner, outer, expected) => {
    expect(isInside(state, inner, outer)).toBe(expected);
  });

  it("writes a folder's path from the top", () => {
    expect(folderPath(state, "folder:deep", " › ")).toBe("Vault › Ideas › Deep");
    expect(folderPath(state, "folder:w-orgs", "/")).toBe("People/Organizations");
  });
});

describe("treeOrder", () => {
  it("gives Notes subfolders, then pages, without a manual order", () => {
    expect(ids(treeOrder(folderState(), "folder:ideas"))).toEqual(["folder:deep", "note:b", "note:a", "note:c"]);
  });

  it("puts the listed entries first in list order and the rest after them as they were", () => {
    const state = folderState([], { "folder:ideas": { zelnoOrder: ["note:c", "note:gone", "folder:deep", "note:old"] } });
    expect(ids(treeOrder(state, "folder:ideas"))).toEqual(["note:c", "folder:deep", "note:b", "note:a"]);
  });

  it("is empty for a missing folder", () => {
    expect(treeOrder(folderState(), "folder:gone")).toEqual([]);
  });
});
