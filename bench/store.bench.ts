// The app's hottest path: every committed op seals the whole vault and writes it. Measures, in
// Debian's Chromium, submit of a one-note body edit until the stored write completes, against
// the floor of the same work done alone (JSON.stringify, UTF-8, AES-GCM, IndexedDB put), and
// the unlock of the full 20000-record vault.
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

await coreSetup();
const server = await startServer({ mounts: { "/__core__/": CORE_PAGE_DIR } });
const port = server.address().port;
const browser = await launchBenchBrowser(port);

try {
  const page = await browser.newPage();
  await page.goto("http://zelno.localhost/__core__/index.html");
  await page.waitForFunction(() => "core" in window);

  console.log("Sealed write of a one-note edit (median of %d), Chromium", RUNS);
  console.log("  vault      JSON      submit→stored   floor    ratio");
  for (const { label, size } of SIZES) {
    const figures = await page.evaluate(
      async ({ size, runs }) => {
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
        return { bytes: encoder.encode(JSON.stringify(current)).length, submit: median(submit), floor: median(floor) };
      },
      { size, runs: RUNS },
    );
    const mib = (figures.bytes / 1024 / 1024).toFixed(1);
    console.log(
      `  ${label.padEnd(9)}${(mib + " MiB").padStart(9)}   ${figures.submit.toFixed(1).padStart(9)} ms ${figures.floor.toFixed(1).padStart(8)} ms  ${(figures.submit / figures.floor).toFixed(2)}×`,
    );
  }

  const unlock = await page.evaluate(async () => {
    const { core, generateVault } = window as unknown as { core: Core; generateVault: Generate };
    indexedDB.deleteDatabase("zelno-notes-v1");
    const doc = generateVault(1);
    const db = await core.openStore("notes");
    const key = await core.newKey("benchmark passphrase");
    const text = JSON.stringify(await core.seal(doc, key.key, key.salt));
    await core.writeCurrent(db, null, text, null);
    const sealed = core.parseSealed((await core.readCurrent(db))!);
    const kdfStart = performance.now();
    await core.deriveKey("benchmark passphrase", sealed.salt);
    const kdf = performance.now() - kdfStart;
    // What unlocking does: read, derive, unseal, load, and build the backend's state.
    const start = performance.now();
    const opened = await core.openWithPassphrase(db, "benchmark passphrase");
    const backend = core.createLocalBackend({ document: opened.document, persist: async () => undefined });
    backend.init();
    const total = performance.now() - start;
    db.close();
    return { kdf, total, records: doc.recs.length, mib: text.length / 1024 / 1024 };
  });
  console.log(
    `Unlock of the ${unlock.records}-record vault (${unlock.mib.toFixed(1)} MiB sealed): PBKDF2 ${unlock.kdf.toFixed(0)} ms; ` +
      `read + PBKDF2 + unseal + load + state ${unlock.total.toFixed(0)} ms`,
  );
} finally {
  await browser.close();
  server.close();
}
