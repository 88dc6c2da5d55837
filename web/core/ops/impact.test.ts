import { describe, expect, it } from "vitest";
import { buildVaultState } from "../state/vault-state";
import { impactOf } from "./impact";
import { folder, note, rec } from "./test-vault";

describe("impactOf", () => {
  it("counts the records linking to a place by kind, and the notes in its bound folder", () => {
    const state = buildVaultState(
      [
        rec("place:home", "place", { folder: "folder:w", tag: "home", ids: ["place:old"] }),
        folder("folder:bound", { bind: "place:home" }),
        rec("todo:a", "item", { task: { status: "todo", done: null }, links: { place: "place:home" } }),
        rec("todo:b", "item", { task: { status: "todo", done: null }, links: { place: "place:old", about: "place:home" } }),
        note("note:linked", "folder:inbox", { links: { place: "place:home" } }),
        rec("stay:1", "stay", { place: "place:home" }),
        rec("bill:1", "bill", { place: "place:home" }),
        rec("invoice:1", "invoice", { place: "place:home" }),
        note("note:in", "folder:bound"),
        note("note:in2", "folder:bound"),
        note("note:out", "folder:inbox"),
      ],
      [],
      1,
    );
    const impact = impactOf(state, "place:home");
    expect(impact.todos.map((r) => r.id)).toEqual(["todo:a", "todo:b"]);
    expect([impact.stays.length, impact.bills.length, impact.invoices.length, impact.projects.length, impact.people.length]).toEqual([1, 1, 1, 0, 0]);
    expect(impact.notes).toBe(2);
    expect(impact.total).toBe(5);
  });

  it("counts people of an organisation, not the organisation itself", () => {
    const state = buildVaultState(
      [rec("org:o", "org", { folder: "folder:w", handle: "o", related: "org:o" }), rec("person:p", "person", { folder: "folder:w", handle: "p", tags: [], org: "org:o" })],
      [],
      1,
    );
    expect(impactOf(state, "org:o")).toMatchObject({ people: [{ id: "person:p" }], total: 1, notes: 0 });
  });
});
