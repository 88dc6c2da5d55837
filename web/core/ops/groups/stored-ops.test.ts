// The core's ops through the local backend over a stored vault (fake IndexedDB): what they
// write is sealed, stored, and the vault opens again as it was left, undo included.
import { IDBFactory } from "fake-indexeddb";
import { describe, expect, it } from "vitest";
import { notesFingerprint } from "../../pages/notes-fingerprint";
import { contentHash } from "../../records/hash";
import { createLocalBackend, type LocalBackend } from "../../vault/local-backend";
import { createProtected, openWithPassphrase } from "../../vault/vault-gate";
import { openStore } from "../../vault/vault-store";
import { registerCoreOps } from "../register";
import type { OpArgs, OpResult } from "../types";

registerCoreOps();

const PASS = "a passphrase long enough";
let count = 0;

async function run(backend: LocalBackend, op: string, args: OpArgs): Promise<OpResult> {
  const answer = await backend.submit({ opId: `tx${++count}`, op, args, at: "2026-03-14T10:00:00", actor: { who: "sorvel", device: "mac" } });
  if (!answer.ok) throw answer.error;
  return answer.result;
}

describe("core ops over a stored vault", () => {
  it("stores folders, notes, moves, a manual order and an import, and opens them again", async () => {
    const db = await openStore("notes", new IDBFactory());
    const created = await createProtected(db, PASS, PASS);
    const backend = createLocalBackend({ document: created.document, persist: (doc) => created.session.persist(doc).then(() => undefined) });

    await run(backend, "folder.create", { id: "folder:ideas", tree: "notes", parent: null, title: "Ideas" });
    await run(backend, "folder.create", { id: "folder:old", tree: "notes", parent: "folder:ideas", title: "Old" });
    await run(backend, "page.create", { type: "note", title: "Plan", id: "note:plan", folder: "folder:ideas" });
    await run(backend, "page.create", { type: "note", title: "Sketch", id: "note:sketch", folder: "folder:old" });
    await run(backend, "body.set", { id: "note:plan", body: "# Plan\n\nFirst steps.", base: contentHash("# Plan\n\n") });
    await run(backend, "page.rename", { id: "note:plan", title: "Roadmap" });
    await run(backend, "zelno.tree.place", { id: "note:plan", folder: "folder:ideas", before: "folder:old" });
    await run(backend, "notes.import", {
      expected: notesFingerprint(backend.state),
      root: "folder:import",
      title: "Imported",
      notes: [{ path: "a/b.md", title: "B", body: "b text", id: "note:b" }],
      folders: { a: "folder:import-a" },
    });
    const deleted = await run(backend, "folder.delete", { id: "folder:old" });

    const reopened = await openWithPassphrase(db, PASS);
    const recs = new Map(reopened.document.recs.map((rec) => [rec.id, rec]));
    const bodies = new Map(reopened.document.bodies);
    expect(recs.get("folder:old")).toBeUndefined();
    expect(recs.get("note:sketch")?.["body"]).toMatchObject({ folder: "folder:ideas" });
    expect(recs.get("note:plan")).toMatchObject({ title: "Roadmap", aliases: ["Plan"] });
    expect(bodies.get("note:plan")).toBe("# Roadmap\n\nFirst steps.");
    expect(recs.get("folder:ideas")?.["zelnoOrder"]).toEqual(["note:plan", "folder:old"]);
    expect(recs.get("folder:import-a")).toMatchObject({ parent: "folder:import", title: "a" });
    expect(bodies.get("note:b")).toBe("b text");

    await run(backend, "undo", { txId: deleted.txId });
    const restored = new Map((await openWithPassphrase(db, PASS)).document.recs.map((rec) => [rec.id, rec]));
    expect(restored.get("folder:old")).toMatchObject({ title: "Old", parent: "folder:ideas" });
    expect(restored.get("note:sketch")?.["body"]).toMatchObject({ folder: "folder:old" });
  });
});
