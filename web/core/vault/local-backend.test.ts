import { IDBFactory } from "fake-indexeddb";
import { beforeAll, beforeEach, describe, expect, it } from "vitest";
import type { VaultDocument } from "../document/document";
import { contentHash } from "../records/hash";
import { createLocalBackend, type LocalBackend } from "./local-backend";
import { defineStoreTestOps } from "../../../tests/harness/store-test-ops";
import type { OpCall } from "../ops/types";
import { deriveKey, parseSealed, seal, unseal, newKey } from "./sealed-vault";
import { lockCoordination, type LockRequester } from "./vault-coordination";
import { MainVaultEngine } from "./main-engine";
import type { SealedSession, VaultEngine } from "./sealed-session";
import { openStore, readCurrent, VERSION1_COPY, writeCurrent } from "./vault-store";
import { inProcessEngine } from "../../../tests/harness/vault-port";

const PASS = "a passphrase long enough";
const NOTE = "note:plan";

beforeAll(defineStoreTestOps);

let clock = 0;
function call(op: string, args: Record<string, unknown>, at = "2026-03-14T10:00:00"): OpCall {
  return { opId: `op-${++clock}`, op, args, at, actor: { who: "sorvel", device: "mac" } };
}

/** An in-process stand-in for the browser's lock manager. */
function mutex(): LockRequester {
  let tail: Promise<unknown> = Promise.resolve();
  return {
    request(_name, _options, work) {
      const run = tail.then(work, work);
      tail = run.catch(() => undefined);
      return run;
    },
  };
}

/** What storage holds, opened with the passphrase, whichever window wrote it. */
async function storedDocument(): Promise<VaultDocument> {
  const sealed = parseSealed((await readCurrent(db))!);
  return (await unseal(sealed, await deriveKey(PASS, sealed.salt))) as VaultDocument;
}

// The same contract whether the window seals on its own thread or in its vault worker.
const ENGINES: Array<[string, (db: IDBDatabase) => VaultEngine]> = [
  ["on the page", (db) => new MainVaultEngine(db)],
  ["in a worker", (db) => inProcessEngine(db)],
];

let db: IDBDatabase;
let session: SealedSession;
let backend: LocalBackend;
let locks: LockRequester;
let engineFor: (db: IDBDatabase) => VaultEngine;

function backendFor(s: SealedSession, document: VaultDocument, coordinated = false): LocalBackend {
  return createLocalBackend({
    document,
    persist: (doc, step) => s.persist(doc, step),
    coordination: coordinated ? lockCoordination(s, locks) : null,
  });
}

/** A window opening the vault: its session and document. */
async function openWindow(on: IDBDatabase = db): Promise<{ session: SealedSession; document: VaultDocument }> {
  const opened = await engineFor(on).open({ mode: "passphrase", passphrase: PASS, repeat: PASS });
  if (!opened.ok) throw opened.error;
  return opened;
}

describe.each(ENGINES)("the vault backend sealing %s", (_name, engine) => {
  beforeEach(async () => {
    engineFor = engine;
    locks = mutex();
    db = await openStore("notes", new IDBFactory());
    const created = await openWindow();
    session = created.session;
    backend = backendFor(session, created.document);
    const made = await backend.submit(call("test.note", { id: NOTE, title: "Plan" }));
    expect(made.ok).toBe(true);
  });

  describe("local vault backend", () => {
    it("runs an op, stores the sealed result and keeps it for undo", async () => {
      const answer = await backend.submit(call("test.body", { id: NOTE, text: "# Plan", base: contentHash("") }));
      expect(answer.ok).toBe(true);
      if (!answer.ok) return;
      expect(answer.state.bodyOf(NOTE)).toBe("# Plan");
      expect(backend.journal(answer.result.txId)).toBe(answer.result);
      const stored = await storedDocument();
      expect(stored.bodies).toContainEqual([NOTE, "# Plan"]);
      expect(stored.meta).toMatchObject({ rev: answer.state.rev, writes: 2 });
      expect(backend.loadBody(NOTE)).toBe("# Plan");
      expect(backend.activity(NOTE).map((entry) => entry.text)).toEqual(["Created Plan"]);
    });

    it("refuses an edit based on an older text and changes nothing", async () => {
      await backend.submit(call("test.body", { id: NOTE, text: "one", base: contentHash("") }));
      const text = await readCurrent(db);
      const stale = await backend.submit(call("test.body", { id: NOTE, text: "two", base: contentHash("") }));
      expect(stale).toMatchObject({ ok: false, error: { code: "conflict", message: "This note changed while you were editing. Your draft is still available." } });
      expect(await readCurrent(db)).toBe(text);
      expect(backend.loadBody(NOTE)).toBe("one");
    });

    it("keeps the stored text, the document and the state when a write fails", async () => {
      let failing = false;
      const flaky = createLocalBackend({
        document: backend.snapshot(),
        persist: async (doc, step) => {
          if (failing) throw new Error("disk full");
          await session.persist(doc, step);
        },
      });
      const before = flaky.state;
      const text = await readCurrent(db);
      failing = true;
      const answer = await flaky.submit(call("test.body", { id: NOTE, text: "lost?" }));
      expect(answer).toMatchObject({ ok: false, error: { code: "invalid", message: "disk full" } });
      expect(flaky.state).toBe(before);
      expect(flaky.snapshot().bodies).toContainEqual([NOTE, ""]);
      expect(await readCurrent(db)).toBe(text);
      failing = false;
      expect((await flaky.submit(call("test.body", { id: NOTE, text: "kept" }))).ok).toBe(true);
      expect((await storedDocument()).bodies).toContainEqual([NOTE, "kept"]);
    });

    it("fails a flush while the last write that reached storage failed, until one succeeds", async () => {
      let failures = 1;
      const flaky = createLocalBackend({
        document: backend.snapshot(),
        persist: async (doc, step) => {
          if (failures-- > 0) throw new Error("Save failed. Check free space and export a backup.");
          await session.persist(doc, step);
        },
      });
      await flaky.flush();
      const failed = flaky.submit(call("test.body", { id: NOTE, text: "once" }));
      await expect(flaky.flush()).rejects.toThrow("Save failed. Check free space and export a backup.");
      expect((await failed).ok).toBe(false);
      // A refused op is no failed write: nothing was on its way to storage.
      await flaky.submit(call("test.body", { id: NOTE, text: "stale", base: contentHash("old") }));
      await expect(flaky.flush()).rejects.toThrow("Save failed");
      expect((await flaky.submit(call("test.body", { id: NOTE, text: "again" }))).ok).toBe(true);
      await expect(flaky.flush()).resolves.toBeUndefined();
    });

    it("records a revision for edits five minutes apart and one for edits within", async () => {
      for (const [text, at] of [["a", "10:00"], ["b", "10:04"], ["c", "10:10"]] as const) {
        await backend.submit(call("test.body", { id: NOTE, text }, `2026-03-14T${at}:00`));
      }
      expect(backend.snapshot().notebook?.history.map((r) => r.body)).toEqual(["", "b"]);
    });

    it("keeps the last 256 undoable results", async () => {
      const first = await backend.submit(call("test.body", { id: NOTE, text: "0" }));
      for (let i = 1; i <= 256; i++) await backend.submit(call("test.body", { id: NOTE, text: String(i) }));
      expect(first.ok && backend.journal(first.result.txId)).toBeUndefined();
    });

    it("answers an op's own error as invalid and runs the next call", async () => {
      const failed = backend.submit(call("test.note", { id: "not an id", title: "Bad" }));
      const next = backend.submit(call("test.body", { id: NOTE, text: "after" }));
      await expect(failed).resolves.toMatchObject({ ok: false, error: { name: "OpError", code: "invalid" } });
      await expect(next).resolves.toMatchObject({ ok: true });
      expect(backend.loadBody(NOTE)).toBe("after");
    });

    it("refuses everything once closed", async () => {
      backend.close();
      expect(await backend.submit(call("test.body", { id: NOTE, text: "x" }))).toMatchObject({
        ok: false,
        error: { code: "locked", message: "Vault is locked" },
      });
      await expect(backend.refresh()).rejects.toThrow("Vault is locked");
      await expect(backend.savePrefs({ theme: "dark" }, {})).rejects.toThrow("Vault is locked");
      expect(backend.state.recs.size).toBe(0);
      expect(backend.journal("any")).toBeUndefined();
      for (const read of [() => backend.snapshot(), () => backend.prefs(), () => backend.loadBody(NOTE), () => backend.activity(NOTE)]) {
        expect(read).toThrow("Vault is locked");
      }
      await expect(backend.channel.load()).rejects.toThrow("Vault is locked");
      await expect(backend.channel.allActivity()).rejects.toThrow("Vault is locked");
    });

    it("answers the storage channel like the other stores, refusing what it cannot do", async () => {
      expect(backend.channel.status()).toEqual({ online: true, pending: 0, locked: false, channel: "zelno-encrypted" });
      await expect(backend.channel.exportAll()).rejects.toThrow("This action is unavailable in this local app");
      await expect(backend.channel.media.put()).rejects.toThrow("This action is unavailable in this local app");
      expect(await backend.channel.media.list()).toEqual([]);
      expect(await backend.channel.getValue("x")).toBeUndefined();
      await expect(backend.channel.commit({ put: [], del: [], bodies: [], delBodies: [], activity: [], values: [1] })).rejects.toThrow(
        "Unsupported local value",
      );
      await backend.channel.setMeta({ seedVersion: 3 });
      expect((await storedDocument()).meta.seedVersion).toBe(3);
    });
  });

  describe("two windows on one vault", () => {
    async function secondWindow(coordinated: boolean) {
      const other = await openWindow();
      return { session: other.session, backend: backendFor(other.session, other.document, coordinated) };
    }

    it("without coordination, the window with an old copy cannot overwrite", async () => {
      const two = await secondWindow(false);
      expect((await backend.submit(call("test.body", { id: NOTE, text: "from one" }))).ok).toBe(true);
      expect(await two.backend.submit(call("test.body", { id: NOTE, text: "from two" }))).toMatchObject({
        ok: false,
        error: { message: "Another window changed this vault. Lock and unlock to reload it." },
      });
      expect((await storedDocument()).bodies).toContainEqual([NOTE, "from one"]);
    });

    it("with coordination, each write first takes in the other's and nothing is lost", async () => {
      const one = backendFor(session, await storedDocument(), true);
      const two = await secondWindow(true);
      const reloads: number[] = [];
      two.backend.onRemote((event) => reloads.push(event.state.rev));
      const writes: Promise<unknown>[] = [];
      for (let i = 0; i < 20; i++) {
        writes.push(one.submit(call("test.note", { id: `note:one-${i}`, title: `One ${i}` })));
        writes.push(two.backend.submit(call("test.note", { id: `note:two-${i}`, title: `Two ${i}` })));
      }
      const answers = (await Promise.all(writes)) as Array<{ ok: boolean }>;
      expect(answers.every((a) => a.ok)).toBe(true);
      const ids = (await storedDocument()).recs.map((rec) => rec.id);
      for (let i = 0; i < 20; i++) expect(ids).toEqual(expect.arrayContaining([`note:one-${i}`, `note:two-${i}`]));
      expect(reloads.length).toBeGreaterThan(0);
    });

    it("saves only the preferences this window changed", async () => {
      const one = backendFor(session, await storedDocument(), true);
      const two = await secondWindow(true);
      await one.savePrefs({ theme: "dark" }, {});
      await two.backend.savePrefs({ ...two.backend.prefs(), "todos.layout": "board" }, two.backend.prefs());
      expect((await storedDocument()).prefs).toEqual({ theme: "dark", "todos.layout": "board" });
    });
  });

  describe("version-1 vaults", () => {
    it("keep their old sealed text once, at the first write", async () => {
      const fresh = await openStore("notes", new IDBFactory());
      const key = await newKey(PASS);
      const v1 = { version: 1, items: [{ id: "a", done: false, title: "Old", body: "text", updated: "2025-01-01T10:00:00Z" }] };
      const oldText = JSON.stringify(await seal(v1, key.key, key.salt));
      await writeCurrent(fresh, null, oldText, null);
      const opened = await openWindow(fresh);
      const v1Backend = backendFor(opened.session, opened.document);
      await v1Backend.submit(call("test.note", { id: NOTE, title: "Plan" }));
      await v1Backend.submit(call("test.body", { id: NOTE, text: "later" }));
      const copy = await new Promise((ok) => {
        const request = fresh.transaction("vault").objectStore("vault").get(VERSION1_COPY);
        request.onsuccess = () => ok(request.result);
      });
      expect(copy).toBe(oldText);
    });
  });
});
