import { describe, expect, it } from "vitest";
import { generateVault } from "../../../bench/generate-vault";
import { validateDocument } from "../document/document";
import type { VaultRecord } from "../records/records";
import { commitDocument, IndexedDocument, validateCommitted, type CommitBatch } from "./vault-commit";

const small = { records: 60, bodies: 20, markdown: 20_000 };
const base = new IndexedDocument(generateVault(7, small));
const empty = (): CommitBatch => ({ put: [], del: [], bodies: [], delBodies: [], activity: [] });
const note = base.doc.recs.find((rec) => rec.type === "item" && rec["body"])!;
const other = base.doc.recs.filter((rec) => rec.type === "item" && rec.id !== note.id)[3]!;
const at = "2026-03-14T10:00:00";
const deep = (levels: number): unknown => Array.from({ length: levels }).reduce<unknown>((inner) => [inner], 0);

function outcome(run: () => unknown): string {
  try {
    run();
    return "valid";
  } catch (error) {
    return (error as Error).message;
  }
}

describe("committing a batch", () => {
  it("replaces in place, appends new records and removes deleted ones with their bodies", () => {
    const renamed = { ...note, title: "Renamed" };
    const added: VaultRecord = { ...other, id: "note:new-one", slug: "new-one", title: "New one" };
    const { next } = commitDocument(base, {
      ...empty(),
      put: [renamed, added],
      del: [other.id],
      bodies: [[added.id, "# New"]],
      delBodies: [other.id],
      meta: { rev: 9 },
    });
    const doc = next.doc;
    const order = [...base.doc.recs.map((rec) => rec.id).filter((id) => id !== other.id), added.id];
    expect(doc.recs.map((rec) => rec.id)).toEqual(order);
    expect(next.record(note.id)).toBe(renamed);
    expect(next.record(other.id)).toBeUndefined();
    expect(next.body(other.id)).toBeNull();
    expect(next.body(added.id)).toBe("# New");
    expect(doc.meta.rev).toBe(9);
    expect(base.doc.recs).toContain(note);
    expect(validateDocument(doc)).toBe(doc);
  });

  it("refuses local values", () => {
    expect(() => commitDocument(base, { ...empty(), values: [1] })).toThrow("Unsupported local value");
  });

  it("records the text before an edit as a revision, with the op's id and the note's title", () => {
    const before = base.body(note.id)!;
    const { next } = commitDocument(base, { ...empty(), bodies: [[note.id, "changed"]] }, { opId: "op1", op: "body.set", args: {}, at });
    expect(next.doc.notebook?.history).toEqual([{ id: "op1:0", note: note.id, title: note.title, body: before, at }]);
  });

  it("checks a changed document exactly as full validation does", () => {
    const broken: Array<[string, CommitBatch]> = [
      ["a valid edit", { ...empty(), put: [{ ...note, title: "Fine" }], bodies: [[note.id, "text"]] }],
      ["an item without a title", { ...empty(), put: [{ ...note, title: "" }] }],
      ["a wrong slug type", { ...empty(), put: [{ ...other, slug: 3 as unknown as string }] }],
      ["two bad records", { ...empty(), put: [{ ...other, title: "" }, { ...note, created: "yesterday" }] }],
      ["an unknown type", { ...empty(), put: [{ ...other, id: "zz:1", type: "zz" }] }],
      ["a body without a record", { ...empty(), bodies: [["note:nobody", "x"]] }],
      ["a body too long", { ...empty(), bodies: [[note.id, "x".repeat(500001)]] }],
      ["a deleted record that keeps its body", { ...empty(), del: [note.id] }],
      ["a deleted record with its body", { ...empty(), del: [note.id], delBodies: [note.id] }],
      ["an older schema", { ...empty(), meta: { schemaVersion: 3 as 4 } }],
      ["a folder order with a repeat", { ...empty(), put: [{ ...base.doc.recs[0]!, zelnoOrder: ["note:a", "note:a"] }] }],
      ["a rev as text", { ...empty(), meta: { rev: "x" as unknown as number } }],
      ["a meta member nested too deeply", { ...empty(), meta: { extra: deep(5000) } }],
      ["a meta member at the bound", { ...empty(), meta: { extra: deep(32) } }],
    ];
    for (const [name, batch] of broken) {
      const { next, footprint } = commitDocument(base, batch);
      expect(outcome(() => validateCommitted(next, footprint)), name).toBe(outcome(() => validateDocument(next.doc)));
    }
  });

  it("checks preferences saved without any record change", () => {
    const untouched = { records: new Set<string>(), deleted: new Set<string>(), bodies: new Set<string>(), notebook: false };
    const saving = (prefs: Record<string, unknown>) =>
      outcome(() => validateCommitted(new IndexedDocument({ ...base.doc, prefs }, base.recIndex, base.bodyIndex), untouched));
    const fine = { ...base.doc.prefs, recent: ["note:a"], layout: { panes: [[1, 2]] } };
    expect(saving(fine)).toBe("valid");
    // Values that passed before are carried over; the new one is still walked.
    expect(saving({ ...fine, deep: deep(5000) })).toBe("Invalid preferences: nested too deeply");
    expect(saving({ ...fine, deep: deep(100_000) })).toBe("Invalid preferences: nested too deeply");
  });

  it("checks the meta a write lays over the old one", () => {
    const written = (meta: Record<string, unknown>) => {
      const { next, footprint } = commitDocument(base, { ...empty(), meta });
      return outcome(() => validateCommitted(next, footprint));
    };
    expect(written({ rev: 8, writes: 9 })).toBe("valid");
    expect(written({ rev: "x" })).toBe("Invalid meta: rev must be a whole number");
    expect(written({ writes: 1.5 })).toBe("Invalid meta: writes must be a whole number");
    expect(written({ extra: { list: deep(40) } })).toBe("Invalid meta: nested too deeply");
  });

  it("agrees with full validation on random batches", () => {
    let seed = 11;
    const rand = () => ((seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648);
    const pick = <T>(list: readonly T[]) => list[Math.floor(rand() * list.length)]!;
    const damage: Array<(rec: VaultRecord) => VaultRecord> = [
      (rec) => ({ ...rec, title: rec.type === "item" ? "" : 5 as unknown as string }),
      (rec) => ({ ...rec, updated: "soon" }),
      (rec) => ({ ...rec, archived: 1 as unknown as null }),
      (rec) => ({ ...rec, aliases: "x" as unknown as string[] }),
      (rec) => ({ ...rec, title: `Fine ${rand()}` }),
      (rec) => ({ ...rec, extra: { any: "member" } }),
    ];
    let disagreements = 0;
    let rejected = 0;
    for (let round = 0; round < 300; round++) {
      const batch = empty();
      const steps = 1 + Math.floor(rand() * 4);
      for (let s = 0; s < steps; s++) {
        const rec = pick(base.doc.recs);
        const roll = rand();
        if (roll < 0.5) batch.put.push(pick(damage)(rec));
        else if (roll < 0.65) batch.del.push(rec.id);
        else if (roll < 0.8) batch.bodies.push([rec.id, rand() < 0.1 ? "x".repeat(500001) : "body"]);
        else if (roll < 0.9) batch.delBodies.push(rec.id);
        else batch.bodies.push([`note:ghost-${round}`, "x"]);
      }
      const { next, footprint } = commitDocument(base, batch);
      const full = outcome(() => validateDocument(next.doc));
      if (full !== "valid") rejected++;
      if (outcome(() => validateCommitted(next, footprint)) !== full) disagreements++;
    }
    expect(rejected).toBeGreaterThan(50);
    expect(disagreements).toBe(0);
  });
});
