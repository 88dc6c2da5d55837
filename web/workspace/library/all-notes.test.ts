import { describe, expect, it } from "vitest";
import { applyChanges, buildVaultState, type VaultRecord } from "../../core/index";
import { allNotes } from "./all-notes";

function rec(id: string, updated: string, extra: Record<string, unknown> = {}): VaultRecord {
  return {
    id,
    type: "item",
    slug: id.slice(id.indexOf(":") + 1),
    title: id,
    aliases: [],
    archived: null,
    created: "2026-01-01T08:00:00",
    createdBy: "manual",
    updated,
    updatedBy: "manual",
    body: { folder: "folder:notes-inbox" },
    ...extra,
  };
}

const ids = (list: readonly VaultRecord[]) => list.map((r) => r.id);

describe("allNotes", () => {
  const state = buildVaultState(
    [
      rec("item:old", "2026-02-01T10:00:00"),
      rec("item:new", "2026-03-05T10:00:00"),
      rec("item:b-same", "2026-03-01T10:00:00"),
      rec("item:a-same", "2026-03-01T10:00:00"),
      rec("item:gone-old", "2026-01-05T10:00:00", { archived: "2026-03-02T10:00:00" }),
      rec("item:gone-new", "2026-03-03T10:00:00", { archived: "2026-03-03T10:00:00" }),
      rec("item:todo", "2026-03-09T10:00:00", { body: undefined, task: { status: "todo", done: null } }),
      rec("note:legacy", "2026-03-09T10:00:00", { type: "note", body: undefined, folder: "folder:notes-inbox" }),
      rec("person:ana", "2026-03-09T10:00:00", { type: "person", body: undefined }),
    ],
    [],
    1,
  );

  it("lists notes changed last first, the id settling equal stamps, archived ones apart", () => {
    const { active, archived } = allNotes(state);
    expect(ids(active)).toEqual(["item:new", "item:a-same", "item:b-same", "item:old"]);
    expect(ids(archived)).toEqual(["item:gone-new", "item:gone-old"]);
  });

  it("follows a restore into the next state", () => {
    const before = state.get("item:gone-old")!;
    const next = applyChanges(state, [{ kind: "rec", id: before.id, before, after: { ...before, archived: null } }]);
    expect(ids(allNotes(next).active)).toContain("item:gone-old");
    expect(ids(allNotes(next).archived)).toEqual(["item:gone-new"]);
  });
});
