// The app's hottest path: every committed op seals the whole vault and writes it. Measures, in
// Debian's Chromium, submit of a one-note body edit until the stored write completes, against
// the floor of the same work done alone (JSON.stringify, UTF-8, AES-GCM, IndexedDB put), the
// longest main-thread stall while that save runs (what typing feels), and the unlock of the full
// 20000-record vault against its own floor (IndexedDB read, AES-GCM decrypt, JSON.parse).
// Each is measured twice in the same run: sealing on the page's own thread (what runs where no
// worker starts) and in the app's built vault worker (dist/assets/vault.worker-*.js).
// Run: node bench/run.mjs store   (after `make web`; STORE_PARTS=save or =unlock for one half)
import { readdirSync } from "node:fs";
import { fileURLToPath } from "node:url";
import coreSetup, { CORE_PAGE_DIR } from "../tests/harness/core-page-setup";
// @ts-expect-error plain JavaScript module
import { startServer } from "../tools/serve.mjs";
import { launchBenchBrowser } from "./chromium";

type Core = typeof import("../web/core/index");
type Generate = typeof import("./generate-vault").generateVault;

const SIZES = [
  { label: "1 MiB", size: { records: 2000, bodies: 1000, markdown: 800_000 } },
  { label: "8 MiB", size: { records: 8000, bodies: 4000, markdown: 7_000_000 } },
  { label: "32 MiB", size: { records: 20000, bodies: 10000, markdown: 29_000_000 } },
];
const RUNS = 9;
const PARTS = new Set((process.env["STORE_PARTS"] ?? "save,unlock").split(","));
const STALL_RUNS = 5;
const UNLOCK_RUNS = 5;

const ASSETS = fileURLToPath(new URL("../dist/assets/", import.meta.url));
const workerFile = readdirSync(ASSETS).find((name) => /^vault\.worker-.*\.js$/.test(name));
if (!workerFile) throw new Error("No vault worker in dist/assets: run `make web` first");
const WORKER_URL = `/assets/${workerFile}`;

await coreSetup();
const server = await startServer({ mounts: { "/__core__/": CORE_PAGE_DIR } });
const port = server.address().port;
const browser = await launchBenchBrowser(port);

/** Installs, in the page, `openVault(where)`: the app's engine on this thread or in its worker. */
async function installEngines(page: import("playwright-core").Page) {
  await page.evaluate((workerUrl) => {
    const { core } = window as unknown as { core: Core };
    const startWorker = () =>
      new Promise<Worker>((resolve, reject) => {
        const worker = new Worker(workerUrl, { type: "module" });
        worker.onmessage = (event) => event.data === core.WORKER_READY && resolve(worker);
        worker.onerror = () => reject(new Error("the vault worker did not start"));
      });
    const portOf = (worker: Worker): import("../web/core/index").VaultPort => ({
      post: (message) => worker.postMessage(message),
      listen(handler, failed) {
        worker.onmessage = (event) => event.data !== core.WORKER_READY && handler(event.data);
        worker.onerror = () => failed(new Error("worker failed"));
      },
      close: () => worker.terminate(),
    });
    // The app starts its worker at boot, so an opening never waits for it: nor does this one.
    const openVault = async (where: "page" | "worker", db: IDBDatabase) => {
      const engine = where === "page" ? new core.MainVaultEngine(db) : new core.WorkerVaultEngine(portOf(await startWorker()));
      return async (passphrase: string) => {
        const opened = await engine.open({ mode: "passphrase", passphrase, repeat: passphrase });
        if (!opened.ok) throw opened.error;
        return { ...opened, close: () => (engine as { close?: () => void }).close?.() };
      };
    };
    Object.assign(window, { openVault });
  }, WORKER_URL);
}

type OpenVault = (
  where: "page" | "worker",
  db: IDBDatabase,
) => Promise<
  (passphrase: string) => Promise<{ session: import("../web/core/index").SealedSession; document: import("../web/core/index").VaultDocument; close(): void }>
>;

try {
  const page = await browser.newPage();
  await page.goto("http://zelno.localhost/__core__/index.html");
  await page.waitForFunction(() => "core" in window);
  await installEngines(page);

  if (PARTS.has("save")) console.log("Sealed write of a one-note edit (median of %d; stall: longest gap between 4 ms ticks, median and worst of %d), Chromium", RUNS, STALL_RUNS);
  if (PARTS.has("save")) console.log("  vault      JSON     sealing   submit→stored   floor    ratio    stall  worst");
  for (const { label, size } of PARTS.has("save") ? SIZES : []) {
    const figures = await page.evaluate(
      async ({ size, runs, stallRuns }) => {
        const { core, generateVault, openVault } = window as unknown as { core: Core; generateVault: Generate; openVault: OpenVault };
        const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)]!;
        indexedDB.deleteDatabase("zelno-notes-v1");
        const doc = generateVault(3, size);
        const db = await core.openStore("notes");
        const key = await core.newKey("benchmark passphrase");
        const text = JSON.stringify(await core.seal(doc, key.key, key.salt));
        await core.writeCurrent(db, null, text, null);
        const rows: Array<{ where: string; submit: number; stall: number; worst: number }> = [];
        let current = doc;
        for (const where of ["page", "worker"] as const) {
          const opened = await (await openVault(where, db))("benchmark passphrase");
          const backend = core.createLocalBackend({ document: opened.document, persist: (d, step) => opened.session.persist(d, step) });
          const note = doc.bodies[0]![0];
          let n = 0;
          const edit = () =>
            backend.submit({ opId: `b${where}${n}`, op: "test.body", args: { id: note, text: `edit ${n++}` }, at: "2026-03-14T10:00:00", actor: { who: "sorvel", device: "mac" } });
          for (let i = 0; i < 2; i++) await edit();
          const submit: number[] = [];
          for (let i = 0; i < runs; i++) {
            const start = performance.now();
            const answer = await edit();
            if (!answer.ok) throw new Error(answer.error.message);
            submit.push(performance.now() - start);
          }
          // Separate runs, so the ticks do not slow the latency figures above.
          const stalls: number[] = [];
          for (let i = 0; i < stallRuns; i++) {
            let last = 0;
            let longest = 0;
            let ticking: () => void = () => undefined;
            const started = new Promise<void>((ok) => (ticking = ok));
            const timer = setInterval(() => {
              const now = performance.now();
              longest = Math.max(longest, now - last);
              last = now;
              ticking();
            }, 4);
            await started;
            longest = 0;
            last = performance.now();
            const answer = await edit();
            // A stall that ends the save has no tick after it.
            longest = Math.max(longest, performance.now() - last);
            clearInterval(timer);
            if (!answer.ok) throw new Error(answer.error.message);
            stalls.push(longest);
          }
          current = backend.snapshot();
          opened.close();
          rows.push({ where, submit: median(submit), stall: median(stalls), worst: Math.max(...stalls) });
        }
        const encoder = new TextEncoder();
        const floor: number[] = [];
        for (let i = 0; i < runs; i++) {
          const start = performance.now();
          const json = JSON.stringify(current);
          const bytes = encoder.encode(json);
          await crypto.subtle.encrypt({ name: "AES-GCM", iv: crypto.getRandomValues(new Uint8Array(12)) }, key.key, bytes);
          await new Promise<void>((ok, fail) => {
            const tx = db.transaction("vault", "readwrite");
            tx.objectStore("vault").put(json, "floor");
            tx.oncomplete = () => ok();
            tx.onerror = () => fail(tx.error);
          });
          floor.push(performance.now() - start);
        }
        db.close();
        return { bytes: encoder.encode(JSON.stringify(current)).length, rows, floor: median(floor) };
      },
      { size, runs: RUNS, stallRuns: STALL_RUNS },
    );
    const mib = (figures.bytes / 1024 / 1024).toFixed(1);
    for (const row of figures.rows) {
      console.log(
        `  ${label.padEnd(9)}${(mib + " MiB").padStart(9)}   ${row.where.padEnd(7)} ${row.submit.toFixed(1).padStart(9)} ms ${figures.floor.toFixed(1).padStart(8)} ms  ${(row.submit / figures.floor).toFixed(2)}×` +
          ` ${row.stall.toFixed(0).padStart(5)} ms ${row.worst.toFixed(0).padStart(4)} ms`,
      );
    }
  }

  const unlock = await page.evaluate(async ({ runs, wanted }) => {
    if (!wanted) return null;
    const { core, generateVault, openVault } = window as unknown as { core: Core; generateVault: Generate; openVault: OpenVault };
    const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)]!;
    indexedDB.deleteDatabase("zelno-notes-v1");
    const doc = generateVault(1);
    const db = await core.openStore("notes");
    const key = await core.newKey("benchmark passphrase");
    const text = JSON.stringify(await core.seal(doc, key.key, key.salt));
    await core.writeCurrent(db, null, text, null);
    const sealed = core.parseSealed((await core.readCurrent(db))!);
    // The floor keeps the same document's ciphertext as raw bytes: the least any unlock must read.
    const iv = crypto.getRandomValues(new Uint8Array(12));
    const cipher = await crypto.subtle.encrypt({ name: "AES-GCM", iv }, key.key, new TextEncoder().encode(JSON.stringify(doc)));
    await new Promise<void>((ok, fail) => {
      const tx = db.transaction("vault", "readwrite");
      tx.objectStore("vault").put(cipher, "floor");
      tx.oncomplete = () => ok();
      tx.onerror = () => fail(tx.error);
    });
    const decoder = new TextDecoder();
    const kdf: number[] = [];
    const totals: Record<"page" | "worker", number[]> = { page: [], worker: [] };
    const stalls: Record<"page" | "worker", number[]> = { page: [], worker: [] };
    const floor: number[] = [];
    let records = 0;
    for (let i = 0; i < runs; i++) {
      const kdfStart = performance.now();
      await core.deriveKey("benchmark passphrase", sealed.salt);
      kdf.push(performance.now() - kdfStart);
      for (const where of ["page", "worker"] as const) {
        // What unlocking does: read, derive, unseal, load, and build the backend's state.
        const open = await openVault(where, db);
        let last = performance.now();
        let longest = 0;
        const timer = setInterval(() => {
          const now = performance.now();
          longest = Math.max(longest, now - last);
          last = now;
        }, 4);
        const start = performance.now();
        const opened = await open("benchmark passphrase");
        const backend = core.createLocalBackend({ document: opened.document, persist: async () => undefined });
        backend.init();
        totals[where].push(performance.now() - start);
        longest = Math.max(longest, performance.now() - last);
        clearInterval(timer);
        stalls[where].push(longest);
        opened.close();
      }
      const floorStart = performance.now();
      const bytes = await new Promise<ArrayBuffer>((ok, fail) => {
        const request = db.transaction("vault", "readonly").objectStore("vault").get("floor");
        request.onsuccess = () => ok(request.result as ArrayBuffer);
        request.onerror = () => fail(request.error);
      });
      const plain = await crypto.subtle.decrypt({ name: "AES-GCM", iv }, key.key, bytes);
      records = (JSON.parse(decoder.decode(plain)) as { recs: unknown[] }).recs.length;
      floor.push(performance.now() - floorStart);
    }
    db.close();
    return {
      kdf: median(kdf),
      page: median(totals.page),
      worker: median(totals.worker),
      pageStall: median(stalls.page),
      workerStall: median(stalls.worker),
      floor: median(floor),
      records,
      mib: text.length / 1024 / 1024,
    };
  }, { runs: UNLOCK_RUNS, wanted: PARTS.has("unlock") });
  if (unlock) console.log(
    `Unlock of the ${unlock.records}-record vault (${unlock.mib.toFixed(1)} MiB sealed), median of ${UNLOCK_RUNS}: PBKDF2 alone ${unlock.kdf.toFixed(0)} ms; ` +
      `floor (IndexedDB read + AES-GCM decrypt + JSON.parse) ${unlock.floor.toFixed(0)} ms`,
  );
  for (const where of unlock ? (["page", "worker"] as const) : []) {
    const { floor, kdf } = unlock!;
    const total = unlock![where];
    console.log(
      `  ${where.padEnd(7)} read + PBKDF2 + unseal + load + state ${total.toFixed(0)} ms = ${(total / floor).toFixed(2)}× the floor, ` +
        `${((total - kdf) / floor).toFixed(2)}× without PBKDF2; longest main-thread stall ${unlock![`${where}Stall`].toFixed(0)} ms`,
    );
  }
} finally {
  await browser.close();
  server.close();
}
