import { describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { seriousFindings } from "../../../tests/harness/axe";
import { useBrowser } from "../../../tests/harness/browser";
import {
  answerPrompt,
  createNotes,
  exportBackup,
  PASS,
  restore,
  stored,
  turnProtectionOn,
  unlock,
  WORKER_DOORS,
  workspace,
} from "../../../tests/harness/gate-pages";
import type { OpsDoor } from "../../../tests/harness/test-entry";

type Doors = Window & { __ZELNO_OPS__: OpsDoor; vaultWorkerDoor: (message: string) => number };

/** Posts a harness message to the page's vault worker; fails when the page has none. */
async function door(page: Page, message: string) {
  expect(await page.evaluate((message) => (window as unknown as Doors).vaultWorkerDoor(message), message)).toBeGreaterThan(0);
}

/** Starts creating notes with large bodies, without waiting for them to be stored. */
async function startNotes(page: Page, ids: string[]): Promise<void> {
  await createNotes(page, ids, { bodySize: 200_000, wait: false });
}

/** The ids among `ids` that the open vault of `page` holds. */
function held(page: Page, ids: string[]): Promise<string[]> {
  return page.evaluate(async (ids) => {
    const ops = (window as unknown as Doors).__ZELNO_OPS__;
    try {
      ops.defineOp({ name: "e2e.has", label: "Check", mode: "offline", undoable: false, roles: ["web"], exec: (ctx, args) => void ctx.must(String(args["id"])) });
    } catch {
      // Defined by an earlier call in this page.
    }
    const found: string[] = [];
    for (const id of ids) {
      let missing = false;
      await ops.dispatch("e2e.has", { id }, { quiet: true, onError: () => (missing = true) });
      if (!missing) found.push(id);
    }
    return found;
  }, ids);
}

describe("the vault worker", () => {
  const browser = useBrowser();

  it("shows a long unlock on the lock screen and keeps the field and button disabled until it opens", async () => {
    const page = await browser.open("/", [WORKER_DOORS]);
    await workspace(page);
    await turnProtectionOn(page);
    await door(page, "hold-decrypt");
    await page.getByLabel("Passphrase").fill(PASS);
    await page.getByRole("button", { name: "Unlock your space" }).click();

    const bar = page.getByRole("progressbar", { name: "Opening your space" });
    await bar.waitFor();
    // The bar fades in after 300 ms; the page keeps drawing meanwhile.
    await expect.poll(() => bar.evaluate((node) => getComputedStyle(node).opacity)).toBe("1");
    expect(await page.getByLabel("Passphrase").isDisabled()).toBe(true);
    expect(await page.getByRole("button", { name: "Opening your space…" }).isDisabled()).toBe(true);
    expect(await seriousFindings(page)).toEqual([]);

    await door(page, "release-decrypt");
    await workspace(page);
    expect(await bar.count()).toBe(0);
  });

  it("leaves a vault that opens when the page closes in the middle of its saves", async () => {
    const page = await browser.open("/");
    await workspace(page);
    const ids = Array.from({ length: 6 }, (_, i) => `note:closing-${i}`);
    const before = (await stored(page)).current;
    await startNotes(page, ids);
    await expect.poll(async () => (await stored(page)).current).not.toBe(before);
    await page.close();

    const again = await browser.another("/");
    await workspace(again);
    // Whatever was stored is whole: the notes arrived in order, so the first ones are all there.
    const kept = await held(again, ids);
    expect(kept.length).toBeGreaterThan(0);
    expect(kept).toEqual(ids.slice(0, kept.length));
  });

  it("turning protection on while a save waits in the worker ends in a vault that opens with the new passphrase", async () => {
    const page = await browser.open("/", [WORKER_DOORS]);
    await workspace(page);
    await page.getByRole("button", { name: "Settings" }).click();
    const protection = page.getByRole("switch", { name: "Password protection" });
    await protection.waitFor();
    await door(page, "hold-encrypt");
    await startNotes(page, ["note:racing"]);
    await protection.click();
    await answerPrompt(page, PASS);
    await door(page, "release-encrypt");
    await page.getByRole("button", { name: "Unlock your space" }).waitFor();

    await unlock(page, PASS);
    await workspace(page);
    expect(await held(page, ["note:racing"])).toEqual(["note:racing"]);
    expect((await stored(page)).deviceAccess).toBe(false);
  });

  it("shows the restore dialog checking the backup while the worker opens it, then restores", async () => {
    const page = await browser.open("/", [WORKER_DOORS]);
    await workspace(page);
    const backup = await exportBackup(page, "a backup passphrase");
    await door(page, "hold-decrypt");
    await restore(page, backup.path, "a backup passphrase");
    const dialog = page.getByRole("dialog", { name: "Restore an encrypted backup" });
    await dialog.getByRole("status").filter({ hasText: "Checking the backup…" }).waitFor();
    await dialog.getByRole("progressbar", { name: "Checking the backup" }).waitFor();
    expect(await dialog.getByLabel("Backup passphrase").isDisabled()).toBe(true);
    expect(await seriousFindings(page)).toEqual([]);

    await door(page, "release-decrypt");
    // The vault being replaced has no password, so its own backup asks for one.
    await answerPrompt(page, "another passphrase");
    await workspace(page);
    expect((await stored(page)).current).toBe(backup.text);
  });

  it.each([
    ["has no workers", "delete window.Worker;"],
    [
      "cannot load the worker's script",
      `window.Worker = class {
        constructor() { setTimeout(() => this.onerror?.(new Event("error"))); }
        postMessage() { throw new Error("never started"); }
        terminate() {}
      };`,
    ],
  ])("runs the vault on the page's own thread when the browser %s", async (_name, script) => {
    const page = await browser.open("/", [script]);
    await workspace(page);
    await startNotes(page, ["note:on-the-page"]);
    await expect.poll(() => held(page, ["note:on-the-page"])).toEqual(["note:on-the-page"]);
    await turnProtectionOn(page);
    await unlock(page);
    await workspace(page);
    expect(await held(page, ["note:on-the-page"])).toEqual(["note:on-the-page"]);
  });
});
