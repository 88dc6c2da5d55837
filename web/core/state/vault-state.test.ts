import { describe, expect, it } from "vitest";
import { contentHash } from "../records/hash";
import type { VaultRecord } from "../records/records";
import { rec } from "../ops/test-vault";
import { type Change, applyChanges, buildVaultState, emptyVaultState } from "./vault-state";

const folder = (id: string, parent: string | null, extra: Record<string, unknown> = {}) =>
  rec(id, "folder", { tree: "notes", parent, dir: id, locked: false, ...extra });
const note = (id: string, folderId: string, extra: Record<string, unknown> = {}) =>
  rec(id, "item", { body: { folder: folderId }, ...extra });

function sample() {
  return buildVaultState(
    [
      folder("folder:root", null, { role: "inbox" }),
      folder("folder:sub", "folder:root"),
      note("note:a", "folder:root", { title: "Plan", aliases: ["Old plan"], ids: ["note:old", "note:b"] }),
      note("note:b", "folder:sub", { title: "Other", body: { folder: "folder:sub", slug: "own-slug", title: "Body title" } }),
      rec("todo:t", "item", { task: { status: "todo", done: null }, links: { people: ["person:ana", "person:ana", "person:gone"], project: "project:p" }, reminders: [] }),
      rec("event:e", "item", { time: { start: "2026-03-02T10:00:00" }, reminders: [{ key: "r1" }] }),
      rec("person:ana", "person", { folder: "folder:people", handle: "Ana", ids: ["person:anna"] }),
      rec("project:p", "project", { folder: "folder:projects", tag: "garden" }),
      rec("topic:w", "topic", { folder: "folder:wiki", sources: ["person:anna", "note:a"] }),
      rec("invoice:1", "invoice", { number: 7, year: 2026 }),
      rec("invoice:2", "invoice", { number: 7, year: 2026 }),
    ],
    [["note:a", "hello"]],
    3,
  );
}

describe("vault state reads", () => {
  const state = sample();

  it("gets and resolves through former ids, never over a live record", () => {
    expect(state.get("note:a")?.title).toBe("Plan");
    expect(state.get("note:old")).toBeUndefined();
    expect(state.resolve("note:old")?.id).toBe("note:a");
    expect(state.resolve("note:b")?.id).toBe("note:b");
    expect(state.resolve("person:anna")?.id).toBe("person:ana");
    expect(state.resolve("note:none")).toBeUndefined();
  });

  it("lists records by type, placement, facet and role", () => {
    expect(state.recordsOfType("invoice").map((r) => r.id)).toEqual(["invoice:1", "invoice:2"]);
    expect(state.recordsOfType("stay")).toEqual([]);
    expect(state.childrenOf("folder:root").map((r) => r.id)).toEqual(["folder:sub", "note:a"]);
    expect(state.childrenOf("folder:people").map((r) => r.id)).toEqual(["person:ana"]);
    expect(state.childrenOf(null).map((r) => r.id)).toContain("folder:root");
    expect(state.itemsWithFacet("task").map((r) => r.id)).toEqual(["todo:t"]);
    expect(state.itemsWithFacet("reminders").map((r) => r.id)).toEqual(["event:e"]);
    expect(state.folderWithRole("inbox")?.id).toBe("folder:root");
    expect(state.folderWithRole("daily")).toBeUndefined();
  });

  it("finds notes by their note slug", () => {
    expect(state.itemBySlug("a")?.id).toBe("note:a");
    expect(state.itemBySlug("own-slug")?.id).toBe("note:b");
    expect(state.itemBySlug("b")).toBeUndefined();
    expect(state.itemBySlug("t")).toBeUndefined();
  });

  it("reads bodies and their hashes", () => {
    expect(state.bodyOf("note:a")).toBe("hello");
    expect(state.bodyOf("note:b")).toBe("");
    expect(state.etags.get("note:a")).toBe("b6fc4c620b67d95f953a5c1c1230aaab5db5a1b0");
    expect(state.etags.get("note:b")).toBeUndefined();
    expect([...state.etags]).toEqual([["note:a", contentHash("hello")]]);
  });

  it("collects inbound links once per relation and target, through former ids", () => {
    expect(state.inboundLinks("person:ana")).toEqual([
      { from: "todo:t", rel: "item.people", field: "links.people" },
      { from: "topic:w", rel: "topic.sources", field: "sources" },
    ]);
    expect(state.inboundLinks("person:anna")).toEqual(state.inboundLinks("person:ana"));
    expect(state.inboundLinks("project:p")).toEqual([{ from: "todo:t", rel: "item.project", field: "links.project" }]);
    expect(state.inboundLinks("note:a")).toEqual([{ from: "topic:w", rel: "topic.sources", field: "sources" }]);
  });

  it.each([
    ["page:plan", "note:a"],
    ["page:  PLAN ", "note:a"],
    ["page:Body title", "note:b"],
    ["page:Other", undefined],
    ["page:Old Plan", "note:a"],
    ["person:ana", "person:ana"],
    ["person:ANA", "person:ana"],
    ["tag:Garden", "project:p"],
    ["invoice:7/2026", "invoice:2"],
    ["mail:x", undefined],
    ["plan", undefined],
  ])("looks up %s", (ref, id) => {
    expect(state.lookupRef(ref)).toBe(id);
  });

  it("lets the earliest created record win a title", () => {
    const s = buildVaultState(
      [note("note:late", "f", { title: "Same", created: "2026-03-02" }), note("note:early", "f", { title: "same", created: "2026-03-01" })],
      [],
      0,
    );
    expect(s.lookupRef("page:same")).toBe("note:early");
    expect(s.titleHolders("same")).toEqual(["note:early", "note:late"]);
    expect(s.titleHolders("other")).toEqual([]);
  });

  it.each<[string, string, string | null, boolean]>([
    ["item", "a", null, true],
    ["item", "b", null, true],
    ["item", "own-slug", null, true],
    ["item", "a", "note:a", false],
    ["item", "own-slug", "note:b", false],
    ["org", "ana", null, true],
    ["person", "ana", "person:ana", false],
    ["project", "ana", null, false],
    ["item", "plan", null, false],
  ])("tells whether a %s slug %s is taken (own id %s)", (type, slug, own, taken) => {
    expect(state.slugTaken(type, slug, own)).toBe(taken);
  });
});

describe("applying changes", () => {
  const change = (after: VaultRecord | null, before: VaultRecord | null = null): Change => ({
    kind: "rec",
    id: (after ?? before)!.id,
    before,
    after,
  });

  it("copies only the maps a change touches and counts the revision", () => {
    const state = sample();
    const renamed = { ...state.get("note:a")!, title: "Renamed" };
    const next = applyChanges(state, [change(renamed, state.get("note:a")!)]);
    expect(next.rev).toBe(4);
    expect(next.bodies).toBe(state.bodies);
    expect(next.etags).toBe(state.etags);
    expect(next.recs).not.toBe(state.recs);
    expect(state.get("note:a")!.title).toBe("Plan");
    expect([...next.recs.keys()]).toEqual([...state.recs.keys()]);
    const withBody = applyChanges(next, [{ kind: "body", id: "note:b", before: null, after: "x" }], 10);
    expect(withBody.rev).toBe(10);
    expect(withBody.recs).toBe(next.recs);
    expect(withBody.etags.get("note:b")).toBe(contentHash("x"));
    expect(next.etags.get("note:b")).toBeUndefined();
  });

  it("removes records and bodies, and appends new records at the end", () => {
    const state = sample();
    const next = applyChanges(state, [
      change(null, state.get("note:a")!),
      { kind: "body", id: "note:a", before: "hello", after: null },
      change(note("note:new", "folder:root")),
    ]);
    expect(next.get("note:a")).toBeUndefined();
    expect(next.bodyOf("note:a")).toBe("");
    expect(next.etags.has("note:a")).toBe(false);
    expect([...next.recs.keys()].at(-1)).toBe("note:new");
    expect(state.etags.get("note:a")).toBe(contentHash("hello"));
  });

  it("computes each view once per state and never shows an older state's view", () => {
    const state = sample();
    const first = state.childrenOf("folder:root");
    expect(state.childrenOf("folder:root")).toBe(first);
    const next = applyChanges(state, [change(note("note:c", "folder:root"))]);
    expect(next.childrenOf("folder:root").map((r) => r.id)).toEqual(["folder:sub", "note:a", "note:c"]);
    expect(state.childrenOf("folder:root")).toBe(first);
    let computed = 0;
    const view = () => next.view("custom", () => ++computed);
    expect([view(), view()]).toEqual([1, 1]);
  });

  it("changes a type stamp exactly when a record of a listed type changes", () => {
    const state = sample();
    const stamp = state.typeStamp(["item", "person"]);
    expect(stamp).toMatch(/^\d+:0\.0$/);
    const epoch = stamp.split(":")[0];
    const bodyOnly = applyChanges(state, [{ kind: "body", id: "note:a", before: "hello", after: "hi" }]);
    expect(bodyOnly.typeStamp(["item", "person"])).toBe(stamp);
    const person = applyChanges(bodyOnly, [change({ ...state.get("person:ana")!, title: "Ana" }, state.get("person:ana")!)]);
    expect(person.typeStamp(["item", "person"])).toBe(`${epoch}:0.1`);
    expect(person.typeStamp(["project"])).toBe(`${epoch}:0`);
    const removed = applyChanges(person, [change(null, state.get("note:a")!), change(null, state.get("note:b")!)]);
    expect(removed.typeStamp(["item", "person"])).toBe(`${epoch}:2.1`);
    // A map that never stamped before starts a fresh epoch.
    expect(sample().typeStamp(["item"])).not.toBe(`${epoch}:0`);
  });

  it("keeps the stamp of an untouched type even when no one asked before the change", () => {
    const state = sample();
    const next = applyChanges(state, [change({ ...state.get("note:a")!, title: "X" }, state.get("note:a")!)]);
    expect(next.typeStamp(["person"])).toBe(state.typeStamp(["person"]));
    expect(next.typeStamp(["item"])).not.toBe(state.typeStamp(["item"]));
  });

  it("starts from an empty state", () => {
    const empty = emptyVaultState();
    expect(empty.recs.size).toBe(0);
    expect(empty.rev).toBe(0);
    const next = applyChanges(empty, [change(note("note:a", "f"))]);
    expect(next.itemBySlug("a")?.id).toBe("note:a");
  });

  it("trusts ready-made hashes", () => {
    const state = buildVaultState([note("note:a", "f")], [["note:a", "hello"]], 0, [["note:a", "cafe"]]);
    expect(state.etags.get("note:a")).toBe("cafe");
  });
});
