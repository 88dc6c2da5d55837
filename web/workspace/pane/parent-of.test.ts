import { describe, expect, it } from "vitest";
import { folder, note } from "../../core/ops/test-vault";
import { buildVaultState } from "../../core/index";
import { treeRecords } from "../tree-fixture";
import { parentOf } from "./parent-of";

describe("pane 1's way up", () => {
  const state = buildVaultState(
    [...treeRecords(), folder("folder:shut", { title: "Shut", parent: "folder:vault", archived: "2026-03-01T09:00:00" }), note("note:in-shut", "folder:shut", { title: "Inside" })],
    [],
    1,
  );

  it.each([
    ["a note to its folder", "note:matica", "#/notes/f/panj"],
    ["a folder to its parent", "folder:panj", "#/notes/f/cebele"],
    ["a top folder to nowhere", "folder:vault", null],
    ["a note in an archived folder to nowhere", "note:in-shut", null],
    ["a missing record to nowhere", "note:none", null],
    ["no record to nowhere", null, null],
  ])("leads %s", (_, id, expected) => {
    expect(parentOf(state, id)).toBe(expected);
  });
});
