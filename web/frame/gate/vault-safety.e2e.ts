import { readFileSync } from "node:fs";
import { describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { seriousFindings } from "../../../tests/harness/axe";
import { useBrowser } from "../../../tests/harness/browser";
import {
  answerPrompt,
  BACKUP_STARTED,
  createNotes,
  exportBackup,
  FAILING_WRITE,
  openSealed,
  PASS,
  restore,
  stored,
  turnProtectionOn,
  UNLOCK_FAILED,
  unlock,
  workspace,
} from "../../../tests/harness/gate-pages";
import type { OpsDoor } from "../../../tests/harness/test-entry";

type Doors = Window & { __ZELNO_OPS__: OpsDoor; failNextWrite?: boolean };

/** Creates a note through the real page's dispatch; resolves with the failure's message, or null. */
async function createNote(page: Page, id: string): Promise<string | null> {
  return (await createNotes(page, [id]))[0]!;
}

const RESTORED_NOTICE = `Backup restored. Unlock with its passphrase. ${BACKUP_STARTED}`;

describe("vault safety", () => {
  const browser = useBrowser();

  it("lets two windows of one passwordless vault take turns writing, and every write lands", async () => {
    const one = await browser.open("/");
    await workspace(one);
    const two = await browser.another("/");
    await workspace(two);
    for (let i = 0; i < 6; i++) {
      expect(await createNote(i % 2 === 0 ? one : two, `note:turn-${i}`)).toBeNull();
    }
    await one.reload();
    await workspace(one);
    const missing = await one.evaluate(async () => {
      const ops = (window as unknown as Doors).__ZELNO_OPS__;
      ops.defineOp({
        name: "e2e.check",
        label: "Check",
        mode: "offline",
        undoable: false,
        roles: ["web"],
        exec: (ctx) => {
          for (let i = 0; i < 6; i++) ctx.must(`note:turn-${i}`);
        },
      });
      let failure: string | null = null;
      await ops.dispatch("e2e.check", {}, { quiet: true, onError: (error) => (failure = error.message) });
      return failure;
    });
    expect(missing).toBeNull();
  });

  it("backs up what another window of a protected vault wrote last", async () => {
    const one = await browser.open("/");
    await workspace(one);
    await turnProtectionOn(one);
    await unlock(one);
    await workspace(one);
    const two = await browser.another("/");
    await unlock(two);
    await workspace(two);
    const before = (await stored(two)).current;
    await two.getByRole("button", { name: "Switch colour theme" }).click();
    await expect.poll(async () => (await stored(two)).current).not.toBe(before);

    const backup = await exportBackup(one);
    expect((await openSealed(one, backup.text, PASS)).prefs["theme"]).toBe("dark");
  });

  it("stops locking and closing while a save has failed, until a save succeeds", async () => {
    const page = await browser.open("/", [FAILING_WRITE]);
    await workspace(page);
    await turnProtectionOn(page);
    await unlock(page);
    await workspace(page);
    await page.evaluate(() => ((window as unknown as Doors).failNextWrite = true));
    expect(await createNote(page, "item:lost")).toBe("Save failed. Check free space and export a backup.");

    await page.keyboard.press("Control+Shift+L");
    const curtain = page.locator(".lock-curtain");
    await curtain.getByText("Save failed. Your draft is still in memory.").waitFor();
    expect(await seriousFindings(page)).toEqual([]);
    await curtain.getByRole("button", { name: "Return to your draft" }).click();
    await workspace(page);

    await page.evaluate(() => window.dispatchEvent(new Event("zelno-close-request")));
    await page.getByRole("alert").filter({ hasText: "Could not save before closing. Your draft is still open." }).waitFor();

    // A save that lands, here the theme, clears the failure.
    await page.getByRole("button", { name: "Switch colour theme" }).click();
    await expect.poll(() => page.getByRole("button", { name: "Switch colour theme" }).getAttribute("aria-pressed")).toBe("true");
    // Cmd+Shift+L locks as well as Ctrl+Shift+L, on every system.
    await page.keyboard.press("Meta+Shift+L");
    await page.getByRole("button", { name: "Unlock your space" }).waitFor();
  });

  it("shows a preference that failed to save and stores it with the next flush", async () => {
    const page = await browser.open("/", [FAILING_WRITE]);
    await workspace(page);
    await turnProtectionOn(page);
    await unlock(page);
    await workspace(page);
    await page.evaluate(() => ((window as unknown as Doors).failNextWrite = true));
    await page.getByRole("button", { name: "Switch colour theme" }).click();
    await page.getByRole("status").getByText("Save failed. Check free space and export a backup.").waitFor();

    // Locking flushes first: the theme is written then, and comes back after unlocking.
    await page.keyboard.press("Control+Shift+L");
    await unlock(page);
    await workspace(page);
    expect(await page.evaluate(() => document.documentElement.dataset.theme)).toBe("dark");
  });

  it("keeps the vault a restore replaced, says so on the lock screen, and offers it in Settings", async () => {
    const page = await browser.open("/");
    await workspace(page);
    const backup = await exportBackup(page, "a backup passphrase");
    await page.getByRole("button", { name: "Back to notes" }).click();
    await turnProtectionOn(page);
    await unlock(page);
    await workspace(page);
    const replaced = (await stored(page)).current!;

    await page.getByRole("button", { name: "Settings" }).click();
    const opener = page.getByRole("button", { name: "Restore backup" });
    await opener.click();
    await page.getByRole("dialog", { name: "Restore an encrypted backup" }).getByRole("button", { name: "Cancel" }).click();
    await expect.poll(() => opener.evaluate((button) => button === document.activeElement)).toBe(true);

    const safety = page.waitForEvent("download");
    await restore(page, backup.path, "a backup passphrase");
    expect(readFileSync(await (await safety).path(), "utf8")).toBe(replaced);
    await page.getByRole("status").filter({ hasText: RESTORED_NOTICE }).waitFor();
    await page.getByRole("button", { name: "Unlock your space" }).waitFor();
    expect(await seriousFindings(page)).toEqual([]);
    expect((await stored(page)).replaced).toBe(true);

    await unlock(page, "a backup passphrase");
    await workspace(page);
    expect(await page.getByText(RESTORED_NOTICE).count()).toBe(0);

    await page.getByRole("button", { name: "Settings" }).click();
    await page.getByText("Replaced vault", { exact: true }).waitFor();
    expect(await seriousFindings(page)).toEqual([]);
    const kept = page.waitForEvent("download");
    await page.getByRole("button", { name: "Download", exact: true }).click();
    const file = readFileSync(await (await kept).path(), "utf8");
    expect(file).toBe(replaced);
    expect((await openSealed(page, file, PASS)).recs.length).toBeGreaterThan(0);

    await page.getByRole("button", { name: "Delete", exact: true }).click();
    const confirm = page.getByRole("group", { name: "Delete the replaced vault" });
    await confirm.waitFor();
    expect(await seriousFindings(page)).toEqual([]);
    await confirm.getByRole("button", { name: "Delete" }).click();
    await page.getByRole("status").filter({ hasText: "The replaced vault was deleted from this device." }).waitFor();
    expect(await page.getByText("Replaced vault", { exact: true }).count()).toBe(0);
    expect((await stored(page)).replaced).toBe(false);
  });

  it("says Saving… and Exporting… only once a change runs, and gives focus back when a prompt is cancelled", async () => {
    const page = await browser.open("/");
    await workspace(page);
    await page.getByRole("button", { name: "Settings" }).click();
    for (const [control, busy] of [
      [page.getByRole("switch", { name: "Password protection" }), "Saving…"],
      [page.getByRole("button", { name: "Export backup" }), "Exporting…"],
    ] as const) {
      await control.focus();
      await page.keyboard.press("Space");
      await page.locator("[data-password-prompt]").waitFor();
      expect(await page.getByText(busy).count()).toBe(0);
      expect(await seriousFindings(page)).toEqual([]);
      await page.keyboard.press("Escape");
      await page.locator("[data-password-prompt]").waitFor({ state: "detached" });
      await expect.poll(() => control.evaluate((element) => element === document.activeElement)).toBe(true);
    }
  });

  it("keeps a page error on the page when the restore dialog opens", async () => {
    const page = await browser.open("/");
    await workspace(page);
    await turnProtectionOn(page);
    await unlock(page, "not the passphrase");
    const alert = page.getByRole("alert").filter({ hasText: UNLOCK_FAILED });
    await alert.waitFor();
    await page.getByRole("button", { name: "Restore an encrypted backup" }).click();
    const dialog = page.getByRole("dialog", { name: "Restore an encrypted backup" });
    await dialog.waitFor();
    expect(await dialog.getByRole("alert").count()).toBe(0);
    expect(await seriousFindings(page)).toEqual([]);
    expect(await alert.count()).toBe(1);
  });
});
