import { describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { useBrowser } from "../../../tests/harness/browser";

// Pages that load the data core alone: real IndexedDB, Web Crypto and Web Locks.
const CORE = "/__core__/index.html";
const PASS = "a passphrase for tests";

type Core = typeof import("../index");

async function ready(page: Page): Promise<Page> {
  await page.waitForFunction(() => "core" in window);
  return page;
}

/** Opens the stored vault in the page and keeps a backend on `window.backend`. */
function openBackend(page: Page, coordinated: boolean): Promise<void> {
  return page.evaluate(
    async ({ pass, coordinated }) => {
      const core = (window as unknown as { core: Core }).core;
      const db = await core.openStore("notes");
      const { session, document } = await core.openWithPassphrase(db, pass);
      const backend = core.createLocalBackend({
        document,
        persist: (doc) => session.persist(doc).then(() => undefined),
        coordination: coordinated ? core.lockCoordination(session, navigator.locks) : null,
      });
      Object.assign(window, { backend, session, db });
    },
    { pass: PASS, coordinated },
  );
}

function createVault(page: Page): Promise<void> {
  return page.evaluate(async (pass) => {
    const core = (window as unknown as { core: Core }).core;
    await core.createProtected(await core.openStore("notes"), pass, pass);
  }, PASS);
}

/** Submits `count` new notes named after `prefix`, all at once, and reports the failures. */
function writeNotes(page: Page, prefix: string, count: number): Promise<string[]> {
  return page.evaluate(
    async ({ prefix, count }) => {
      const backend = (window as unknown as { backend: import("./local-backend").LocalBackend }).backend;
      const answers = await Promise.all(
        Array.from({ length: count }, (_, i) =>
          backend.submit({
            opId: `${prefix}-${i}`,
            op: "test.note",
            args: { id: `note:${prefix}-${i}`, title: `${prefix} ${i}` },
            at: "2026-03-14T10:00:00",
            actor: { who: "sorvel", device: "mac" },
          }),
        ),
      );
      return answers.flatMap((answer) => (answer.ok ? [] : [answer.error.message]));
    },
    { prefix, count },
  );
}

function storedIds(page: Page): Promise<string[]> {
  return page.evaluate(async (pass) => {
    const core = (window as unknown as { core: Core }).core;
    const { document } = await core.openWithPassphrase(await core.openStore("notes"), pass);
    return document.recs.map((rec) => rec.id);
  }, PASS);
}

describe("the stored vault across windows", () => {
  const browser = useBrowser();

  it("refuses a write from a window with an old copy when windows do not coordinate", async () => {
    const one = await ready(await browser.open(CORE));
    await createVault(one);
    const two = await ready(await browser.another(CORE));
    await openBackend(one, false);
    await openBackend(two, false);
    expect(await writeNotes(one, "one", 1)).toEqual([]);
    expect(await writeNotes(two, "two", 1)).toEqual(["Another window changed this vault. Lock and unlock to reload it."]);
    const ids = await storedIds(one);
    expect(ids).toContain("note:one-0");
    expect(ids).not.toContain("note:two-0");
  });

  it("keeps all 400 interleaved writes of two coordinated windows", async () => {
    const one = await ready(await browser.open(CORE));
    await createVault(one);
    const two = await ready(await browser.another(CORE));
    await openBackend(one, true);
    await openBackend(two, true);
    const [failedOne, failedTwo] = await Promise.all([writeNotes(one, "one", 200), writeNotes(two, "two", 200)]);
    expect([...failedOne, ...failedTwo]).toEqual([]);
    const ids = new Set(await storedIds(one));
    const missing = [...Array(200).keys()].flatMap((i) => [`note:one-${i}`, `note:two-${i}`]).filter((id) => !ids.has(id));
    expect(missing).toEqual([]);
  }, 120_000);

  it("leaves a vault that still opens when a window closes in the middle of its writes", async () => {
    const one = await ready(await browser.open(CORE));
    await createVault(one);
    await openBackend(one, true);
    await one.evaluate(() => {
      const page = window as unknown as { backend: import("./local-backend").LocalBackend; landed: number };
      const backend = page.backend;
      page.landed = 0;
      for (let i = 0; i < 500; i++) {
        void backend.submit({
          opId: `stream-${i}`,
          op: "test.note",
          args: { id: `note:stream-${i}`, title: `Stream ${i}`, text: "x".repeat(20000) },
          at: "2026-03-14T10:00:00",
          actor: { who: "sorvel", device: "mac" },
        }).then((answer) => {
          if (answer.ok) page.landed += 1;
        });
      }
    });
    // Close once the stream has begun to land, however fast or slow the machine is.
    await one.waitForFunction(() => (window as unknown as { landed: number }).landed >= 1);
    await one.close();
    const two = await ready(await browser.another(CORE));
    const ids = await storedIds(two);
    expect(ids).toContain("person:me");
    const written = ids.filter((id) => id.startsWith("note:stream-"));
    expect(written.length).toBeGreaterThan(0);
    expect(written.length).toBeLessThan(500);
    // Writes land in order: whatever was stored is a prefix of the stream.
    expect(written).toEqual(written.map((_, i) => `note:stream-${i}`));
  });
});
