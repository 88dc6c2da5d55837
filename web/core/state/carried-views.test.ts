import { describe, expect, it } from "vitest";
import type { VaultRecord } from "../records/records";
import { rec } from "../ops/test-vault";
import { type Change, type VaultState, applyChanges, buildVaultState } from "./vault-state";

function random(seed: number): (n: number) => number {
  let a = seed >>> 0;
  return (n) => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = Math.imul(a ^ (a >>> 15), a | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return Math.floor((((t ^ (t >>> 14)) >>> 0) / 4294967296) * n);
  };
}

// Small pools, so that titles, slugs, handles and former ids collide often.
const FOLDERS = ["folder:f0", "folder:f1", "folder:f2", "folder:f3"];
const TITLES = ["Plan", " plan", "Ideas", "Ærø", "", "Garden"];
const SLUGS = ["a", "b", "c"];
const FORMER = ["note:old1", "note:old2", "note:n3", "person:p0"];
const CREATED = ["2026-03-01T09:00:00", "2026-03-02T09:00:00"];
const KINDS = ["note", "todo", "folder", "person", "project", "place", "invoice"];

type Rnd = (n: number) => number;
const pick = <T,>(rnd: Rnd, list: readonly T[]): T => list[rnd(list.length)] as T;

function makeRecord(rnd: Rnd, id: string, kind = pick(rnd, KINDS)): VaultRecord {
  const common = {
    title: pick(rnd, TITLES),
    slug: pick(rnd, SLUGS),
    created: pick(rnd, CREATED),
    aliases: rnd(3) === 0 ? [pick(rnd, TITLES), pick(rnd, TITLES)] : [],
    ...(rnd(3) === 0 ? { ids: [pick(rnd, FORMER), pick(rnd, FORMER)] } : {}),
  };
  switch (kind) {
    case "note":
      return rec(id, "item", {
        ...common,
        body: { folder: pick(rnd, FOLDERS), ...(rnd(3) === 0 ? { slug: pick(rnd, SLUGS), title: pick(rnd, TITLES) } : {}) },
      });
    case "todo":
      return rec(id, "item", { ...common, task: { status: "todo" }, ...(rnd(2) ? { body: { folder: pick(rnd, FOLDERS) } } : {}) });
    case "folder":
      return rec(id, "folder", { ...common, tree: "notes", parent: rnd(3) === 0 ? null : pick(rnd, FOLDERS), dir: id, locked: false });
    case "person":
      return rec(id, "person", { ...common, folder: "folder:people", handle: pick(rnd, ["Ana", "ana", "Bor"]) });
    case "invoice":
      return rec(id, "invoice", { ...common, number: rnd(2) + 1, year: 2026 });
    default:
      return rec(id, kind, { ...common, folder: pick(rnd, FOLDERS), tag: pick(rnd, ["garden", "Home"]) });
  }
}

// Rewrites of a live record: renames, moves between folders, new former ids or aliases, facets
// gained or lost, another type under the same id.
function rewrite(rnd: Rnd, old: VaultRecord): VaultRecord {
  switch (rnd(7)) {
    case 0:
      return { ...old, title: pick(rnd, TITLES) };
    case 1:
      if (old.type === "folder") return { ...old, parent: pick(rnd, [null, ...FOLDERS]) };
      if (old["body"]) return { ...old, body: { ...(old["body"] as object), folder: pick(rnd, FOLDERS) } };
      return { ...old, folder: pick(rnd, FOLDERS) };
    case 2:
      return { ...old, ids: [pick(rnd, FORMER)], aliases: [pick(rnd, TITLES)] };
    case 3:
      return { ...old, created: pick(rnd, CREATED), slug: pick(rnd, SLUGS) };
    case 4: {
      const { body: _body, ...rest } = old;
      return rnd(2) ? (rest as VaultRecord) : { ...old, body: { folder: pick(rnd, FOLDERS), slug: pick(rnd, SLUGS) } };
    }
    case 5:
      return makeRecord(rnd, old.id);
    default:
      return { ...old, task: { status: "done" } };
  }
}

function randomBatch(rnd: Rnd, state: VaultState, fresh: () => string): Change[] {
  const current = new Map(state.recs);
  const ids = () => [...current.keys()];
  const changes: Change[] = [];
  const write = (id: string, after: VaultRecord | null) => {
    changes.push({ kind: "rec", id, before: current.get(id) ?? null, after });
    if (after) current.set(id, after);
    else current.delete(id);
  };
  for (let n = 1 + rnd(3); n > 0; n--) {
    const live = ids();
    const roll = rnd(10);
    if (roll < 2 || live.length < 4) {
      // A fresh id, or one removed before: a removed id can come back.
      const id = fresh();
      write(id, makeRecord(rnd, id));
    }
    else if (roll < 4) write(pick(rnd, live), null);
    else if (roll < 5) {
      // Removed and set again: it moves to the end.
      const id = pick(rnd, live);
      const old = current.get(id) as VaultRecord;
      write(id, null);
      write(id, rewrite(rnd, old));
    } else {
      const id = pick(rnd, live);
      write(id, rewrite(rnd, current.get(id) as VaultRecord));
    }
  }
  return changes;
}

/** Everything the carried views answer, as plain data. */
function snapshot(state: VaultState) {
  const recs = [...state.recs.values()];
  const types = [...new Set([...KINDS, ...recs.map((r) => r.type)])];
  const ids = (list: readonly VaultRecord[]) => list.map((r) => r.id);
  const lookup = state.lookup();
  const sortedEntries = (map: ReadonlyMap<string, string>) => [...map].sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0));
  return {
    byType: types.map((type) => [type, ids(state.recordsOfType(type))]),
    children: [null, "", "folder:people", ...FOLDERS].map((key) => [key, ids(state.childrenOf(key))]),
    facets: ["body", "task"].map((facet) => [facet, ids(state.itemsWithFacet(facet))]),
    slugs: [...SLUGS, "x"].map((slug) => [slug, state.itemBySlug(slug)?.id]),
    resolve: [...FORMER, ...recs.map((r) => r.id), "note:none"].map((id) => [id, state.resolve(id)?.id]),
    titles: sortedEntries(lookup.titles),
    aliases: sortedEntries(lookup.aliases),
    handles: sortedEntries(lookup.handles),
    tags: sortedEntries(lookup.tags),
    invoices: sortedEntries(lookup.invoices),
    sizes: [lookup.titles.size, lookup.aliases.size, lookup.handles.size, lookup.tags.size, lookup.invoices.size],
    holders: ["plan", "ideas", "aero", "garden"].map((key) => [key, state.titleHolders(key)]),
    taken: ["item", "person", "org", "folder", "project"].flatMap((type) =>
      SLUGS.flatMap((slug) => [null, ...recs.slice(0, 6).map((r) => r.id)].map((own) => [type, slug, own, state.slugTaken(type, slug, own)])),
    ),
  };
}

// The view objects a state hands out, to check later that none of them changed.
function handedOut(state: VaultState) {
  return {
    items: state.recordsOfType("item"),
    root: state.childrenOf("folder:f0"),
    notes: state.itemsWithFacet("body"),
    lookup: state.lookup(),
  };
}

describe("views carried from state to state", () => {
  it.each([1, 2, 3, 4, 5, 6])("equal freshly built ones through random changes (seed %i)", (seed) => {
    const rnd = random(seed);
    let counter = 0;
    const fresh = () => `${pick(rnd, ["note", "todo", "person", "folder"])}:n${counter++ % 12}`;
    const initial = Array.from({ length: 24 }, (_, i) => makeRecord(rnd, `${pick(rnd, ["note", "todo", "person"])}:r${i}`));
    const unique = [...new Map(initial.map((r) => [r.id, r])).values()];
    let state = buildVaultState([...FOLDERS.map((id) => makeRecord(rnd, id, "folder")), ...unique], [], 0);
    snapshot(state);
    const older: { state: VaultState; views: ReturnType<typeof handedOut>; seen: ReturnType<typeof snapshot> }[] = [];
    for (let round = 0; round < 150; round++) {
      state = applyChanges(state, randomBatch(rnd, state, fresh));
      // Reading only now and then lets changes pile up between a built view and its next use.
      if (rnd(3) > 0) continue;
      const seen = snapshot(state);
      expect(seen).toEqual(snapshot(buildVaultState([...state.recs.values()], [], 0)));
      if (round % 10 === 0) older.push({ state, views: handedOut(state), seen });
    }
    for (const { state: old, views, seen } of older) {
      expect(handedOut(old)).toStrictEqual(views);
      const again = handedOut(old);
      for (const key of Object.keys(views) as (keyof typeof views)[]) expect(again[key]).toBe(views[key]);
      expect(snapshot(old)).toEqual(seen);
    }
  });

  it("keeps document order when a record moves into another folder, and puts a re-added one last", () => {
    const notes = ["a", "b", "c", "d"].map((k, i) => rec(`note:${k}`, "item", { body: { folder: i % 2 ? "folder:x" : "folder:y" } }));
    const state = buildVaultState(notes, [], 0);
    expect(state.childrenOf("folder:x").map((r) => r.id)).toEqual(["note:b", "note:d"]);
    const c = state.get("note:c") as VaultRecord;
    const b = state.get("note:b") as VaultRecord;
    const next = applyChanges(state, [
      { kind: "rec", id: c.id, before: c, after: { ...c, body: { folder: "folder:x" } } },
      { kind: "rec", id: b.id, before: b, after: null },
      { kind: "rec", id: b.id, before: null, after: b },
    ]);
    expect(next.childrenOf("folder:x").map((r) => r.id)).toEqual(["note:c", "note:d", "note:b"]);
    expect(next.recordsOfType("item").map((r) => r.id)).toEqual(["note:a", "note:c", "note:d", "note:b"]);
    expect(state.childrenOf("folder:x").map((r) => r.id)).toEqual(["note:b", "note:d"]);
  });

  it("hands a title, slug and former id on to the next holder when the winner goes", () => {
    const note = (id: string, extra: Record<string, unknown>) => rec(id, "item", { ids: ["note:old"], body: { folder: "f" }, ...extra });
    const early = note("note:early", { title: "Plan", created: "2026-03-01" });
    const late = note("note:late", { title: "plan", created: "2026-03-02", slug: "early" });
    const state = buildVaultState([late, early], [], 0);
    const holders = (s: VaultState) => [s.lookupRef("page:plan"), s.itemBySlug("early")?.id, s.resolve("note:old")?.id];
    expect(holders(state)).toEqual(["note:early", "note:late", "note:early"]);
    const next = applyChanges(state, [{ kind: "rec", id: early.id, before: early, after: null }]);
    expect(holders(next)).toEqual(["note:late", "note:late", "note:late"]);
    expect(state.lookupRef("page:plan")).toBe("note:early");
  });
});
