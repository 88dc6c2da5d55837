import { describe, expect, it } from "vitest";
import { buildVaultState } from "../../core/index";
import { folder, note, rec } from "../../core/ops/test-vault";
import { ui } from "../registry/registry";
import { acceptsAll, dragWhat, dropMoveChoices, dropTarget, registerDropTarget } from "./drop-targets";
import type { DropTarget } from "./types";

const state = buildVaultState(
  [
    folder("folder:inbox", { role: "inbox" }),
    note("item:plan", "folder:inbox", { title: "Garden plan" }),
    note("item:seeds", "folder:inbox", { title: "Seeds" }),
    rec("item:call", "item", { title: "Call Ana", task: { status: "todo", done: null } }),
    rec("item:shop", "item", { title: "Shop", task: { status: "todo", done: null } }),
    rec("item:dinner", "item", { title: "Dinner", time: { start: "2026-03-14T19:00", end: "2026-03-14T21:00" } }),
    rec("person:ana", "person", { title: "Ana", handle: "ana", tags: [] }),
  ],
  [],
  1,
);

function target(id: string, accepts: string[], extra: Partial<DropTarget> = {}): DropTarget {
  return { id, accepts, label: () => id, ops: () => [], ...extra };
}

describe("what a target takes", () => {
  it.each([
    [["todo"], ["item:call", "item:shop"], true],
    [["todo"], ["item:call", "item:plan"], false],
    [["todo", "note"], ["item:call", "item:plan"], true],
    [["event"], ["item:dinner"], true],
    [["event"], ["item:call"], false],
    [["person"], ["person:ana"], true],
    [["item"], ["item:plan"], true],
    [["note"], ["person:ana"], false],
    [["note"], ["item:gone"], false],
  ])("%j takes %j: %s", (accepts, ids, taken) => {
    expect(acceptsAll(target("t", accepts), ids, state)).toBe(taken);
  });
});

describe("what a drag is called", () => {
  it.each([
    [["item:plan"], "Garden plan"],
    [["item:call", "item:shop"], "2 todos"],
    [["item:call", "item:plan"], "2 items"],
    [["item:plan", "item:seeds", "item:call"], "3 items"],
  ])("%j", (ids, what) => {
    expect(dragWhat(ids, state)).toBe(what);
  });
});

describe("drop targets in the registry", () => {
  it("the first registration of an id wins", () => {
    const first = target("dnd.first", ["note"]);
    registerDropTarget(first);
    registerDropTarget(target("dnd.first", ["todo"]));
    expect(dropTarget("dnd.first")).toBe(first);
    expect(ui.dropTargets.get("dnd.first")).toBe(first);
  });

  it("Move-to choices come from every target that takes all the ids, each with its refusal", () => {
    registerDropTarget(
      target("dnd.status", ["todo"], {
        targets: () => [
          { location: { key: "todo" }, label: "To do", group: "Status" },
          { location: { key: "done" }, label: "Done", group: "Status" },
        ],
        can: (ids, location) => (location.key === "todo" ? "Already to do" : null),
      }),
    );
    registerDropTarget(
      target("dnd.notes-only", ["note"], { targets: () => [{ location: { key: "inbox" }, label: "Inbox", group: "Folders" }] }),
    );
    registerDropTarget(target("dnd.no-menu", ["todo"]));

    expect(dropMoveChoices(["item:call", "item:shop"], state)).toEqual([
      { target: "dnd.status", location: { key: "todo" }, label: "To do", group: "Status", refusal: "Already to do" },
      { target: "dnd.status", location: { key: "done" }, label: "Done", group: "Status", refusal: null },
    ]);
    expect(dropMoveChoices(["item:call", "item:plan"], state)).toEqual([]);
    expect(dropMoveChoices([], state)).toEqual([]);
  });
});
