import { describe, expect, it } from "vitest";
import { folderState } from "../core/folders/folder-fixture";
import { dropPlacement, type Placement, type PlacementRow } from "./tree-placement";

const state = folderState();
const H = 20;
const rowsOf = (spec: [string, number, boolean][]): PlacementRow[] => spec.map(([id, depth, folder], i) => ({ id, depth, folder, top: i * H, height: H }));

// The tree in custom order: each row 20 px high from y 0; indentation 8 + 16 px per level.
const TREE = rowsOf([
  ["folder:root", 0, true], //   0 Vault
  ["folder:cesta", 1, true], //  20
  ["folder:cebele", 1, true], // 40
  ["folder:delo", 1, true], //   60
  ["folder:ideas", 1, true], //  80
  ["folder:deep", 2, true], //  100
  ["note:d", 3, false], //      120 Delta
  ["note:b", 2, false], //      140 Beta
  ["note:a", 2, false], //      160 Alpha
  ["note:c", 2, false], //      180 Gamma
]);
const LIST = { left: 0, top: 0, width: 200, height: 300 };
const RETURN = "Release to return · Escape cancels";

/** The caption, with the op's arguments when the placement is valid. */
const brief = (p: Placement) => (p.valid ? `${p.caption} | ${p.folder} ${p.before ? `before ${p.before}` : p.after ? `after ${p.after}` : "end"}` : p.caption);

describe("dropPlacement in the tree", () => {
  const start = { x: 150, y: 170 };
  it.each<[string, string, number, number, string]>([
    ["close to the start", "note:a", 153, 173, "Drag to place · Escape cancels"],
    ["over the root row", "note:a", 150, 5, "Inside Vault | folder:root end"],
    ["the middle of a folder, right of its indentation", "note:a", 150, 30, "Inside Vault › Cesta | folder:cesta end"],
    ["the top quarter of a folder", "note:a", 150, 22, "Before Cesta · Vault | folder:root before folder:cesta"],
    ["the bottom quarter of a folder", "note:a", 150, 78, "After Delo · Vault | folder:root after folder:delo"],
    ["a folder's middle left of its indentation", "note:a", 20, 29, "Before Cesta · Vault | folder:root before folder:cesta"],
    ["the upper half of a note", "note:a", 150, 145, "Before Beta · Vault › Ideas | folder:ideas before note:b"],
    ["the lower half of a note", "note:b", 150, 195, "After Gamma · Vault › Ideas | folder:ideas after note:c"],
    ["a deep row with the pointer two levels out", "note:a", 28, 135, "After Ideas · Vault | folder:root after folder:ideas"],
    ["a deep row with the pointer one level out", "note:a", 44, 135, "After Deep · Vault › Ideas | folder:ideas after folder:deep"],
    ["the far left never places beside the root", "note:a", 0, 135, "After Ideas · Vault | folder:root after folder:ideas"],
    ["empty space below the last row", "note:a", 150, 250, "Inside Vault | folder:root end"],
    ["its own row", "note:a", 150, 163, RETURN],
    ["outside the list, to the right", "note:a", 250, 100, RETURN],
    ["outside the list, below it", "note:a", 150, 300, RETURN],
    ["outside the list, above it", "note:a", 150, -1, RETURN],
    ["a folder into itself", "folder:ideas", 150, 90, RETURN],
    ["a folder into its own subfolder", "folder:ideas", 150, 110, RETURN],
    ["a folder beside an entry of its own subfolder", "folder:ideas", 150, 122, RETURN],
    ["a folder that stays where it is", "folder:meet", 150, 30, RETURN],
    ["a folder beside its siblings", "folder:deep", 150, 62, "Before Delo · Vault | folder:root before folder:delo"],
  ])("%s", (_, id, x, y, expected) => {
    expect(brief(dropPlacement(state, { rows: TREE, list: LIST, pointer: { x, y }, start, id, root: "folder:root" }))).toBe(expected);
  });

  it("finds rows far down a long list from their boxes alone", () => {
    const many = rowsOf([["folder:root", 0, true], ...Array.from({ length: 5000 }, (): [string, number, boolean] => ["folder:cesta", 1, true]), ["note:b", 1, false]]);
    const p = dropPlacement(state, { rows: many, list: { ...LIST, height: 5002 * H }, pointer: { x: 150, y: 5001 * H + 2 }, start, id: "note:a", root: "folder:root" });
    expect(brief(p)).toBe("Before Beta · Vault › Ideas | folder:ideas before note:b");
  });
});

describe("dropPlacement on a folder page", () => {
  // The page lists Ideas' children flat; the page's folder is not a row.
  const PAGE = rowsOf([
    ["folder:deep", 0, true],
    ["note:b", 0, false],
    ["note:a", 0, false],
  ]);
  const start = { x: 100, y: 50 };
  it.each<[string, number, number, string]>([
    ["empty space means the page's folder", 100, 150, "Inside Vault › Ideas | folder:ideas end"],
    ["a child folder's middle", 100, 10, "Inside Vault › Ideas › Deep | folder:deep end"],
    ["between two children", 100, 36, "After Beta · Vault › Ideas | folder:ideas after note:b"],
    ["over the editor beside the page", 400, 30, RETURN],
  ])("%s", (_, x, y, expected) => {
    expect(brief(dropPlacement(state, { rows: PAGE, list: LIST, pointer: { x, y }, start, id: "note:a", root: "folder:ideas" }))).toBe(expected);
  });
});
