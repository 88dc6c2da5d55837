// The page ops through the local backend: what they write passes the document's checks,
// and the stored vault opens again as it was left.
import { describe, expect, it } from "vitest";
import { defaultDocument } from "../../document/default-document";
import { loadDocument, type VaultDocument } from "../../document/document";
import { notesFingerprint } from "../../pages/notes-fingerprint";
import { contentHash } from "../../records/hash";
import { CONFLICT_MESSAGE, createLocalBackend, type LocalBackend } from "../../vault/local-backend";
import "../test-vault";
import type { Actor, OpArgs } from "../types";

const OWNER: Actor = { who: "sorvel", device: "mac" };
const WIKI: Actor = { who: "agent/wiki" };
let count = 0;

function open(document: VaultDocument = defaultDocument()) {
  const stored: { doc: VaultDocument | null } = { doc: null };
  const backend = createLocalBackend({ document, persist: async (doc) => void (stored.doc = structuredClone(doc)) });
  return { backend, stored };
}

async function submit(backend: LocalBackend, op: string, args: OpArgs, actor = OWNER) {
  return backend.submit({ opId: `tx${++count}`, op, args, at: "2026-03-14T10:00:00", actor });
}

async function ok(backend: LocalBackend, op: string, args: OpArgs, actor = OWNER) {
  const answer = await submit(backend, op, args, actor);
  if (!answer.ok) throw answer.error;
  return answer.result;
}

describe("page ops through the local backend", () => {
  it("refuses to save a body over 500000 characters that the op let through", async () => {
    const { backend, stored } = open();
    await ok(backend, "page.create", { type: "note", title: "Plan", id: "note:plan" });
    const before = backend.state;
    const answer = await submit(backend, "body.set", { id: "note:plan", body: "x".repeat(600000) });
    expect(answer).toMatchObject({ ok: false, error: { code: "invalid", message: "Invalid body" } });
    expect(backend.state).toBe(before);
    expect(stored.doc?.bodies).toEqual([["note:plan", "# Plan\n\n"]]);
  });

  it("refuses a body edit that started from another text", async () => {
    const { backend } = open();
    await ok(backend, "page.create", { type: "note", title: "Plan", id: "note:plan" });
    const stale = await submit(backend, "body.set", { id: "note:plan", body: "Mine", base: contentHash("# Old\n\n") });
    expect(stale).toMatchObject({ ok: false, error: { code: "conflict", message: CONFLICT_MESSAGE } });
    await ok(backend, "body.set", { id: "note:plan", body: "Mine", base: contentHash("# Plan\n\n") });
    expect(backend.state.bodies.get("note:plan")).toBe("Mine");
  });

  it("stores pages of every type, an import and their changes, and opens them again", async () => {
    const { backend, stored } = open();
    await ok(backend, "page.create", { type: "note", title: "Plan", id: "note:plan" });
    await ok(backend, "page.create", { type: "person", title: "Ana Novak", id: "person:ana" });
    await ok(backend, "page.create", { type: "org", title: "Acme", id: "org:acme" });
    await ok(backend, "page.create", { type: "place", title: "Flat", id: "place:flat", boundFolderId: "folder:flat" });
    await ok(backend, "page.create", { type: "project", title: "Roadmap", id: "project:r", boundFolderId: "folder:r", props: { color: "teal" } });
    await ok(backend, "page.create", { type: "topic", title: "Gardening", id: "topic:g" }, WIKI);
    await ok(backend, "notes.import", {
      expected: notesFingerprint(backend.state),
      root: "folder:imp",
      title: "Imported notes",
      notes: [{ path: "a/b.md", id: "note:b", title: "b", body: "# B" }],
      folders: { a: "folder:imp-a" },
    });
    await ok(backend, "page.rename", { id: "note:plan", title: "Roadmap notes" });
    await ok(backend, "notes.property.set", { id: "note:plan", key: "p1", base: null, property: { id: "p1", name: "Due", type: "date", value: "2026-04-01" } });
    await ok(backend, "notes.bulk", { ids: ["note:b"], action: "move", folder: "folder:r" });
    await ok(backend, "page.archive", { id: "person:ana" });
    await ok(backend, "delete", { id: "project:r", notes: "move" });
    const reopened = open(loadDocument(JSON.parse(JSON.stringify(stored.doc))).document).backend;
    expect([...reopened.state.recs.values()]).toEqual([...backend.state.recs.values()]);
    expect([...reopened.state.bodies]).toEqual([...backend.state.bodies]);
    expect(reopened.state.get("note:b")).toMatchObject({ body: { folder: "folder:notes-inbox" } });
  });
});
