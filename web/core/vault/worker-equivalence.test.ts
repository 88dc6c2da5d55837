// The vault worker must store exactly what the page's own thread stores: one table of writes
// run through both, each answer and each stored vault compared.
import { IDBFactory, IDBObjectStore as FakeObjectStore } from "fake-indexeddb";
import { afterEach, beforeAll, describe, expect, it } from "vitest";
import { defineStoreTestOps } from "../../../tests/harness/store-test-ops";
import { inProcessEngine } from "../../../tests/harness/vault-port";
import type { VaultDocument } from "../document/document";
import { contentHash } from "../records/hash";
import type { OpCall } from "../ops/types";
import { createLocalBackend, type LocalBackend } from "./local-backend";
import { MainVaultEngine } from "./main-engine";
import type { SealedSession, VaultEngine } from "./sealed-session";
import { defaultDocument } from "../document/default-document";
import { deriveKey, newKey, parseSealed, seal, sealedText, unseal } from "./sealed-vault";
import { openStore, readCurrent, writeCurrent } from "./vault-store";

const PASS = "a passphrase long enough";

beforeAll(defineStoreTestOps);

// The next write of the sealed vault fails inside its transaction, as a full disk would.
const put = FakeObjectStore.prototype.put;
let failNext = false;
FakeObjectStore.prototype.put = function (this: InstanceType<typeof FakeObjectStore>, value: unknown, key?: IDBValidKey) {
  if (key === "current" && failNext) {
    failNext = false;
    throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
  }
  return put.call(this, value, key);
};
afterEach(() => {
  failNext = false;
});

interface Window {
  session: SealedSession;
  backend: LocalBackend;
}

interface World {
  one: Window;
  two: Window;
}

let n = 0;
function call(op: string, args: Record<string, unknown>): OpCall {
  n += 1;
  return { opId: `op-${n}`, op, args, at: `2026-03-14T10:${String(n % 60).padStart(2, "0")}:00`, actor: { who: "sorvel", device: "mac" } };
}

type Step = [name: string, run: (world: World) => Promise<unknown>];

const submit = (op: string, args: Record<string, unknown>) => (world: World) => world.one.backend.submit(call(op, args));

const STEPS: Step[] = [
  ["creates a note", submit("test.note", { id: "note:a", title: "Alpha", text: "first" })],
  ["edits a body on its base", submit("test.body", { id: "note:a", text: "# Alpha\n\nčšž ✓", base: contentHash("first") })],
  ["creates another note", submit("test.note", { id: "note:b", title: "Beta" })],
  ["puts a template in the notebook", submit("zelno.template.put", { template: { id: "t1", name: "Daily", body: "# Day" } })],
  ["refuses a notebook change", submit("zelno.asset.remove", { id: "note:a", assetId: "none" })],
  ["deletes a note", submit("delete", { id: "note:b" })],
  ["refuses an edit on an older base", submit("test.body", { id: "note:a", text: "stale", base: contentHash("first") })],
  [
    "fails a write, keeping everything",
    (world) => {
      failNext = true;
      return world.one.backend.submit(call("test.body", { id: "note:a", text: "lost on a full disk" }));
    },
  ],
  ["writes again after the failure", submit("test.body", { id: "note:a", text: "kept" })],
  ["saves preferences", (world) => world.one.backend.savePrefs({ theme: "dark" }, {})],
  [
    "refuses the stale write of a window opened before all of these",
    (world) => world.two.backend.submit(call("test.note", { id: "note:c", title: "From two" })),
  ],
];

/** A submit answer or a promise's outcome, as the page sees it: what, not which objects. */
function answerOf(value: unknown): unknown {
  const answer = value as { ok?: boolean; error?: { name: string; code: string; message: string }; result?: { changes: unknown[] } } | undefined;
  if (answer?.ok === false) return { ok: false, name: answer.error!.name, code: answer.error!.code, message: answer.error!.message };
  if (answer?.ok === true) return { ok: true, changes: answer.result!.changes };
  return value;
}

async function storedDocument(db: IDBDatabase): Promise<VaultDocument> {
  const sealed = parseSealed((await readCurrent(db))!);
  return (await unseal(sealed, await deriveKey(PASS, sealed.salt))) as VaultDocument;
}

async function run(engineFor: (db: IDBDatabase) => VaultEngine): Promise<unknown[]> {
  n = 0;
  const db = await openStore("notes", new IDBFactory());
  const open = async (): Promise<Window> => {
    const opened = await engineFor(db).open({ mode: "passphrase", passphrase: PASS, repeat: PASS });
    if (!opened.ok) throw opened.error;
    const session = opened.session;
    return { session, backend: createLocalBackend({ document: opened.document, persist: (doc, step) => session.persist(doc, step) }) };
  };
  const one = await open();
  const two = await open();
  const transcript: unknown[] = [];
  for (const [name, step] of STEPS) {
    let answer: unknown;
    try {
      answer = answerOf(await step({ one, two }));
    } catch (error) {
      answer = { threw: (error as Error).message };
    }
    transcript.push({ name, answer, stored: await storedDocument(db), page: one.backend.snapshot() });
  }
  return transcript;
}

describe("the vault worker against the page's own thread", () => {
  it("answers every write alike and stores the same vault after each", async () => {
    const onPage = await run((db) => new MainVaultEngine(db));
    const inWorker = await run((db) => inProcessEngine(db));
    expect(inWorker).toEqual(onPage);
    // The table covers what it claims: failures among the successes.
    const answers = onPage.map((entry) => (entry as { answer: { ok?: boolean; message?: string } }).answer);
    expect(answers[7]).toMatchObject({ ok: false, message: "Save failed. Check free space and export a backup." });
    expect(answers[8]).toMatchObject({ ok: true });
    expect(answers[10]).toMatchObject({
      ok: false,
      message: "Another window changed this vault. Lock and unlock to reload it.",
    });
    expect(answers[4]).toMatchObject({ ok: false, message: "Attachment not found" });
  });

  it("keeps the worker's copy in step: after a failed write the next write stores the page's document", async () => {
    const db = await openStore("notes", new IDBFactory());
    const opened = await inProcessEngine(db).open({ mode: "passphrase", passphrase: PASS, repeat: PASS });
    if (!opened.ok) throw opened.error;
    const session = opened.session;
    const backend = createLocalBackend({ document: opened.document, persist: (doc, step) => session.persist(doc, step) });
    await backend.submit(call("test.note", { id: "note:a", title: "Alpha" }));
    failNext = true;
    expect((await backend.submit(call("test.body", { id: "note:a", text: "lost" }))).ok).toBe(false);
    await backend.submit(call("test.body", { id: "note:a", text: "second" }));
    await backend.savePrefs({ theme: "dark" }, {});
    expect(await storedDocument(db)).toEqual(backend.snapshot());
  });

  it.each([
    ["on the page", (db: IDBDatabase) => new MainVaultEngine(db)],
    ["in a worker", (db: IDBDatabase) => inProcessEngine(db)],
  ])("opens a stored vault as it was written and exports it byte for byte, %s", async (_name, engineFor) => {
    const db = await openStore("notes", new IDBFactory());
    const key = await newKey(PASS);
    const document = defaultDocument();
    // Written the way every stored vault so far was: the envelope's text under "current".
    const text = sealedText(await seal(document, key.key, key.salt));
    await writeCurrent(db, null, text, null);
    const opened = await engineFor(db).open({ mode: "passphrase", passphrase: PASS, repeat: PASS });
    if (!opened.ok) throw opened.error;
    expect(opened.document).toEqual(document);
    expect(await opened.session.backupText(null)).toBe(text);
    expect(await readCurrent(db)).toBe(text);
  });
});
