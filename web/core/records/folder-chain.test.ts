import { describe, expect, it } from "vitest";
import { MAX_FOLDER_DEPTH, folderAncestors } from "./folder-chain";
import type { VaultRecord } from "./records";

const folders = (pairs: [string, string | null][]) => {
  const map = new Map(pairs.map(([id, parent]) => [id, { id, type: "folder", parent } as unknown as VaultRecord]));
  return (id: string) => map.get(id);
};

describe("folderAncestors", () => {
  it.each<[string, [string, string | null][], string, string[]]>([
    ["a nested folder", [["a", null], ["b", "a"], ["c", "b"]], "c", ["b", "a"]],
    ["a top folder", [["a", null]], "a", []],
    ["a missing parent", [["b", "gone"]], "b", ["gone"]],
    ["a folder inside itself", [["a", "a"]], "a", []],
    ["a stored cycle", [["a", "b"], ["b", "c"], ["c", "a"]], "a", ["b", "c"]],
  ])("%s", (_, pairs, start, expected) => {
    expect(folderAncestors(folders(pairs), start)).toEqual(expected);
  });

  it("stops after the deepest level it allows", () => {
    const chain: [string, string | null][] = Array.from({ length: 200 }, (_, i) => [`f${i}`, i === 0 ? null : `f${i - 1}`]);
    expect(folderAncestors(folders(chain), "f199")).toHaveLength(MAX_FOLDER_DEPTH);
  });
});
