import { describe, expect, it } from "vitest";
import { moveTargets } from "../../core/index";
import { folderState } from "../../core/folders/folder-fixture";
import { folderRows, newFolderPlace } from "./folder-rows";

const targets = moveTargets(folderState(), ["note:a"]);
const byPath = (path: string) => targets.find((target) => target.path === path);

describe("folder picker list", () => {
  it("lists the folders the records may move to, indented from the topmost", () => {
    const rows = folderRows(targets, "");
    expect(rows.map((row) => [row.label, row.depth, row.hint])).toEqual([
      ["Vault", 0, undefined],
      ["Cesta", 1, undefined],
      ["Čebele", 1, undefined],
      ["Delo", 1, undefined],
      // Its own folder, where the note is, is no target: the path says where it lies.
      ["Deep", 2, "Vault/Ideas"],
      ["Meetings", 1, undefined],
      ["Roof", 1, undefined],
      ["Safe", 1, undefined],
    ]);
    expect(rows.every((row) => row.section === "Folders")).toBe(true);
  });

  it("finds folders by their path, folded, and says where each found one lies", () => {
    expect(folderRows(targets, "ideas/DE").map((row) => [row.label, row.hint])).toEqual([["Deep", "Vault/Ideas"]]);
    expect(folderRows(targets, "cebe").map((row) => row.label)).toEqual(["Čebele"]);
    expect(folderRows(targets, "nowhere")).toEqual([]);
  });
});

describe("where a new folder goes", () => {
  it.each([
    ["nothing typed", "", undefined, null],
    ["a name: into the highlighted folder", "Plans", "Vault/Delo", ["Vault/Delo", "Plans"]],
    ["a name with nothing highlighted: into the topmost folder", "Plans", undefined, ["Vault", "Plans"]],
    ["a path: into the folder at that path", " vault / ideas / deep / Deep plans ", "Vault/Delo", ["Vault/Ideas/Deep", "Deep plans"]],
    ["the end of a path", "Deep/Plans", undefined, ["Vault/Ideas/Deep", "Plans"]],
    ["a path to no listed folder", "Vault/Ideas/Plans", undefined, null],
    ["a path without a name", "Vault/", undefined, null],
  ])("%s", (_, query, highlighted, expected) => {
    const place = newFolderPlace(targets, query, highlighted ? byPath(highlighted) : undefined);
    expect(place && [place.parent.path, place.name]).toEqual(expected);
  });
});
