// The built app (dist/) in Debian's Chromium over a generated vault. The vault is sealed with
// a device key and written by the app's own store code, from the data-core page served at the
// app's origin, so the app opens it on load without a password, as after a first start.
import type { Browser, Page } from "playwright-core";
import coreSetup, { CORE_PAGE_DIR } from "../tests/harness/core-page-setup";
import type { VaultSize } from "./generate-vault";
// @ts-expect-error plain JavaScript module
import { startServer } from "../tools/serve.mjs";
import { launchBenchBrowser } from "./chromium";

type Core = typeof import("../web/core/index");
type Generate = typeof import("./generate-vault").generateVault;

export const APP_ORIGIN = "http://zelno.localhost";
export const BENCH_VAULT: VaultSize = { records: 20000, bodies: 10000, markdown: 29_000_000 };

export interface SeededNote {
  id: string;
  title: string;
  /** The note's address in the app, from `recordRoute`. */
  route: string;
  length: number;
  /** Plain words near the start of the body, as the editor shows them. */
  snippet: string;
}

export interface SeededVault {
  records: number;
  sealedMiB: number;
  /** The notes with the longest bodies, longest first. */
  longest: SeededNote[];
}

export interface AppBench {
  browser: Browser;
  page: Page;
  /** Uncaught errors of the page so far. */
  errors: string[];
  close(): Promise<void>;
}

/** Serves the built app (dist/ unless `dir`) and the data-core page at one origin and opens a page in Chromium. */
export async function launchApp({ dir, viewport = { width: 1280, height: 800 } }: { dir?: string; viewport?: { width: number; height: number } } = {}): Promise<AppBench> {
  await coreSetup();
  const server = await startServer({ ...(dir ? { dir } : {}), mounts: { "/__core__/": CORE_PAGE_DIR } });
  const port = server.address().port;
  const browser = await launchBenchBrowser(port);
  const page = await browser.newPage({ viewport });
  const errors: string[] = [];
  page.on("pageerror", (error) => errors.push(error.message));
  return {
    browser,
    page,
    errors,
    async close() {
      await browser.close();
      server.close();
    },
  };
}

/**
 * Replaces the origin's vault with a generated one that opens without a password and names
 * its `pick` longest notes. Leaves the page on the data-core page.
 */
export async function seedVault(page: Page, size: VaultSize = BENCH_VAULT, seed = 1, pick = 2): Promise<SeededVault> {
  await page.goto(`${APP_ORIGIN}/__core__/index.html`);
  await page.waitForFunction(() => "core" in window);
  return page.evaluate(
    async ({ size, seed, pick }) => {
      const { core, generateVault } = window as unknown as { core: Core; generateVault: Generate };
      await new Promise<void>((done, fail) => {
        const request = indexedDB.deleteDatabase("zelno-notes-v1");
        request.onsuccess = () => done();
        request.onerror = () => fail(request.error);
        request.onblocked = () => fail(new Error("The vault database is held open by another page"));
      });
      const doc = generateVault(seed, size);
      // What a first start does (createUnprotected), with this document in place of the default.
      const key = await core.deviceKey();
      const text = JSON.stringify(await core.seal(doc, key.key, key.salt));
      const db = await core.openStore("notes");
      await core.writeCurrent(db, null, text, null, key);
      db.close();

      const byId = new Map(doc.recs.map((rec) => [rec.id, rec]));
      const longest: SeededNote[] = [];
      for (const [id, body] of [...doc.bodies].sort((a, b) => b[1].length - a[1].length)) {
        const rec = byId.get(id);
        const title = rec ? core.noteTitle(rec) : null;
        if (!rec || rec.archived || !title) continue;
        // Distinct titles that never contain each other, so each tells its note apart.
        if (longest.some((other) => other.title.includes(title) || title.includes(other.title))) continue;
        // Letters and spaces only: no Markdown mark or link that the live preview might redraw.
        const snippet = body.slice(title.length + 2, 600).match(/[\p{L} ]{24,}/u)?.[0].trim().slice(0, 24);
        if (!snippet) continue;
        longest.push({ id, title, route: core.recordRoute(rec), length: body.length, snippet });
        if (longest.length === pick) break;
      }
      return { records: doc.recs.length, sealedMiB: text.length / 1024 / 1024, longest };
    },
    { size, seed, pick },
  );
}

/** Loads the app on `hash` and waits for the unlocked notes workspace. Resolves the load time. */
export async function openApp(page: Page, hash = "#/notes", timeout = 120_000): Promise<number> {
  const start = Date.now();
  await page.goto(`${APP_ORIGIN}/${hash}`);
  await page.locator('main[aria-label="Notes"]').waitFor({ timeout });
  return Date.now() - start;
}
