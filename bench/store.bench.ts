// The app's hottest path: every committed op seals the whole vault and writes it. Measures, in
// Debian's Chromium, submit of a one-note body edit until the stored write completes, against
// the floor of the same work done alone (JSON.stringify, UTF-8, AES-GCM, IndexedDB put), the
// longest main-thread stall while that save runs (what typing feels), and the unlock of the full
// 20000-record vault against its own floor (IndexedDB read, AES-GCM decrypt, JSON.parse).
// Run: node bench/run.mjs store   (after `make web`)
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
const STALL_RUNS = 5;
const UNLOCK_RUNS = 5;

await coreSetup();
const server = await startServer({ mounts: { "/__core__/": CORE_PAGE_DIR } });
const port = server.address().port;
const browser = await launchBenchBrowser(port);

try {
  const page = await browser.newPage();
  await page.goto("http://zelno.localhost/__core__/index.html");
  await page.waitForFunction(() => "core" in window);

  console.log("Sealed write of a one-note edit (median of %d; stall: longest gap between 4 ms ticks, median and worst of %d), Chromium", RUNS, STALL_RUNS);
  console.log("  vault      JSON      submit→stored   floor    ratio    stall  worst");
  for (const { label, size } of SIZES) {
    const figures = await page.evaluate(
      async ({ size, runs, stallRuns }) => {
        const { core, generateVault } = window as unknown as { core: Core; generateVault: Generate };
        const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)]!;
        indexedDB.deleteDatabase("zelno-notes-v1");
        const doc = generateVault(3, size);
        const db = await core.openStore("notes");
        const key = await core.newKey("benchmark passphrase");
        const text = JSON.stringify(await core.seal(doc, key.key, key.salt));
        await core.writeCurrent(db, null, text, null);
        const session = new core.VaultSession(db, key.key, key.salt, text, true);
        const backend = core.createLocalBackend({ document: doc, persist: (d) => session.persist(d).then(() => undefined) });
        const note = doc.bodies[0]![0];
        let n = 0;
        const edit = () =>
          backend.submit({ opId: `b${n}`, op: "test.body", args: { id: note, text: `edit ${n++}` }, at: "2026-03-14T10:00:00", actor: { who: "sorvel", device: "mac" } });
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
        const current = backend.snapshot();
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
        return {
          bytes: encoder.encode(JSON.stringify(current)).length,
          submit: median(submit),
          floor: median(floor),
          stall: median(stalls),
          worst: Math.max(...stalls),
        };
      },
      { size, runs: RUNS, stallRuns: STALL_RUNS },
    );
    const mib = (figures.bytes / 1024 / 1024).toFixed(1);
    console.log(
      `  ${label.padEnd(9)}${(mib + " MiB").padStart(9)}   ${figures.submit.toFixed(1).padStart(9)} ms ${figures.floor.toFixed(1).padStart(8)} ms  ${(figures.submit / figures.floor).toFixed(2)}×` +
        ` ${figures.stall.toFixed(0).padStart(5)} ms ${figures.worst.toFixed(0).padStart(4)} ms`,
    );
  }

  const unlock = await page.evaluate(async (runs) => {
    const { core, generateVault } = window as unknown as { core: Core; generateVault: Generate };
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
    const total: number[] = [];
    const floor: number[] = [];
    let records = 0;
    for (let i = 0; i < runs; i++) {
      const kdfStart = performance.now();
      await core.deriveKey("benchmark passphrase", sealed.salt);
      kdf.push(performance.now() - kdfStart);
      // What unlocking does: read, derive, unseal, load, and build the backend's state.
      const start = performance.now();
      const opened = await core.openWithPassphrase(db, "benchmark passphrase");
      const backend = core.createLocalBackend({ document: opened.document, persist: async () => undefined });
      backend.init();
      total.push(performance.now() - start);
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
    return { kdf: median(kdf), total: median(total), floor: median(floor), records, mib: text.length / 1024 / 1024 };
  }, UNLOCK_RUNS);
  console.log(
    `Unlock of the ${unlock.records}-record vault (${unlock.mib.toFixed(1)} MiB sealed): PBKDF2 ${unlock.kdf.toFixed(0)} ms; ` +
      `read + PBKDF2 + unseal + load + state ${unlock.total.toFixed(0)} ms`,
  );
  console.log(
    `  floor (IndexedDB read + AES-GCM decrypt + JSON.parse) ${unlock.floor.toFixed(0)} ms; unlock ${unlock.total.toFixed(0)} ms = ` +
      `${(unlock.total / unlock.floor).toFixed(2)}× the floor, ${((unlock.total - unlock.kdf) / unlock.floor).toFixed(2)}× without PBKDF2 (median of ${UNLOCK_RUNS})`,
  );
} finally {
  await browser.close();
  server.close();
}
