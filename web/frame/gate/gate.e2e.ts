import { writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { describe, expect, it } from "vitest";
import { useBrowser } from "../../../tests/harness/browser";
import {
  answerPrompt,
  exportBackup,
  hide,
  RESTORE_FAILED,
  restore,
  settled,
  stored,
  turnProtectionOn,
  UNLOCK_FAILED,
  unlock,
  workspace,
} from "../../../tests/harness/gate-pages";

describe("vault gate", () => {
  const browser = useBrowser();

  it("creates a vault without a password on first start and opens straight into it", async () => {
    const page = await browser.open("/");
    await workspace(page);
    const vault = await stored(page);
    expect(JSON.parse(vault.current!)).toMatchObject({ version: 1, app: "notes", kdf: "PBKDF2-SHA256", iterations: 600000 });
    expect(vault.deviceAccess).toBe(true);
    await page.reload();
    await workspace(page);
    expect(await page.getByLabel("Passphrase").count()).toBe(0);
  });

  it("locks behind a passphrase, refuses a wrong one and opens with the right one", async () => {
    const page = await browser.open("/");
    await workspace(page);
    await page.getByRole("button", { name: "Switch colour theme" }).first().click();
    await expect.poll(() => page.evaluate(() => document.documentElement.dataset.theme)).toBe("dark");
    await turnProtectionOn(page);
    expect((await stored(page)).deviceAccess).toBe(false);
    await expect.poll(() => page.getByRole("heading", { name: "Keep a little of your mind." }).count()).toBe(1);

    await unlock(page, "fourteen chars?");
    await page.getByRole("alert").filter({ hasText: UNLOCK_FAILED }).waitFor();
    expect(await page.getByLabel("Passphrase").inputValue()).toBe("");
    await expect.poll(() => page.evaluate(() => document.activeElement?.getAttribute("autocomplete"))).toBe("current-password");

    await unlock(page);
    await workspace(page);
    // The theme came back from the vault's own preferences.
    expect(await page.evaluate(() => document.documentElement.dataset.theme)).toBe("dark");
  });

  it("puts the protection switch back when turning protection on is cancelled", async () => {
    const page = await browser.open("/");
    await workspace(page);
    await page.getByRole("button", { name: "Settings" }).click();
    const toggle = page.getByRole("switch", { name: "Password protection" });
    expect(await toggle.isChecked()).toBe(false);
    await toggle.click();
    await page.getByRole("dialog", { name: "Turn on password protection" }).waitFor();
    await page.getByRole("button", { name: "Cancel" }).click();
    await expect.poll(() => toggle.isChecked()).toBe(false);
    await page.getByText("Opens automatically on this device. Anyone using this device profile can open your space.").waitFor();
  });

  it("locks with Ctrl+Shift+L only while protected", async () => {
    const page = await browser.open("/");
    await workspace(page);
    await page.keyboard.press("Control+Shift+L");
    await settled(page);
    expect(await page.locator(".lock-curtain").count()).toBe(0);
    await workspace(page);
    await turnProtectionOn(page);
    await unlock(page);
    await workspace(page);
    await page.keyboard.press("Control+Shift+L");
    await page.getByRole("button", { name: "Unlock your space" }).waitFor();
  });

  it("locks after five idle minutes when protected, counting from the last key press", async () => {
    const page = await browser.open("/");
    await workspace(page);
    await turnProtectionOn(page);
    await page.clock.install();
    await unlock(page);
    await workspace(page);
    await page.clock.fastForward(4 * 60_000);
    await page.keyboard.press("Shift");
    await page.clock.fastForward(4 * 60_000);
    await page.clock.runFor(2000);
    expect(await page.getByRole("main", { name: "Notes" }).count()).toBe(1);
    await page.clock.fastForward(60_000);
    await page.clock.runFor(2000);
    await page.getByRole("button", { name: "Unlock your space" }).waitFor();
  });

  it("locks a protected window when it is hidden", async () => {
    const page = await browser.open("/");
    await workspace(page);
    await hide(page);
    await settled(page);
    expect(await page.locator(".lock-curtain").count()).toBe(0);
    await workspace(page);
    await page.reload();
    await workspace(page);
    await turnProtectionOn(page);
    await unlock(page);
    await workspace(page);
    await hide(page);
    await page.getByRole("button", { name: "Unlock your space" }).waitFor();
  });

  it("exports a passwordless vault under a new backup passphrase, and cancelling stops it", async () => {
    const page = await browser.open("/");
    await workspace(page);
    const before = await stored(page);
    await page.getByRole("button", { name: "Settings" }).click();
    await page.getByRole("button", { name: "Export backup" }).click();
    await page.getByRole("button", { name: "Cancel" }).click();
    await page.getByRole("status").filter({ hasText: "Backup cancelled" }).waitFor();
    await page.getByRole("button", { name: "Back to notes" }).click();

    const backup = await exportBackup(page, "a backup passphrase");
    const today = new Date().toISOString().slice(0, 10);
    expect(backup.name).toBe(`orlu-notes-${today}.zelno`);
    const sealed = JSON.parse(backup.text);
    const current = JSON.parse(before.current!);
    expect(Object.keys(sealed)).toEqual(["version", "app", "kdf", "iterations", "salt", "iv", "ciphertext"]);
    expect(sealed.salt).not.toBe(current.salt);
    expect(sealed.iv).not.toBe(current.iv);
    expect(await stored(page)).toEqual(before);
  });

  it("restores over a passwordless vault into a vault that opens without a password", async () => {
    const page = await browser.open("/");
    await workspace(page);
    await page.getByRole("button", { name: "Switch colour theme" }).first().click();
    const backup = await exportBackup(page, "a backup passphrase");
    await page.getByRole("combobox", { name: "Colour theme" }).selectOption("light");

    const replaced = page.waitForEvent("download");
    await restore(page, backup.path, "a backup passphrase");
    // The vault being replaced has no password, so its own backup asks for one.
    await page.getByRole("dialog", { name: "Choose a backup passphrase" }).waitFor();
    await answerPrompt(page, "another passphrase");
    expect((await replaced).suggestedFilename()).toMatch(/^orlu-notes-\d{4}-\d{2}-\d{2}\.zelno$/);
    await workspace(page);
    expect(await page.evaluate(() => document.documentElement.dataset.theme)).toBe("dark");
    expect((await stored(page)).current).toBe(backup.text);
  });

  it("restores over a protected vault into one that asks for the backup's passphrase", async () => {
    const page = await browser.open("/");
    await workspace(page);
    const backup = await exportBackup(page, "a backup passphrase");
    await page.getByRole("button", { name: "Back to notes" }).click();
    await turnProtectionOn(page);
    await unlock(page);
    await workspace(page);
    await page.getByRole("button", { name: "Settings" }).click();
    await restore(page, backup.path, "a backup passphrase");
    await page.getByRole("button", { name: "Unlock your space" }).waitFor();
    await unlock(page);
    await page.getByRole("alert").filter({ hasText: UNLOCK_FAILED }).waitFor();
    await unlock(page, "a backup passphrase");
    await workspace(page);
  });

  it("keeps the current vault when a backup cannot be restored", async () => {
    const page = await browser.open("/");
    await workspace(page);
    const backup = await exportBackup(page, "a backup passphrase");
    const sealed = JSON.parse(backup.text);
    const write = (name: string, text: string) => {
      const path = join(tmpdir(), `${Date.now()}-${name}`);
      writeFileSync(path, text);
      return path;
    };
    const files: Array<[string, string]> = [
      [backup.path, "a wrong passphrase"],
      [write("foreign.zelno", JSON.stringify({ ...sealed, app: "books" })), "a backup passphrase"],
      [write("extra.zelno", JSON.stringify({ ...sealed, comment: "x" })), "a backup passphrase"],
      [write("huge.zelno", " ".repeat(100663297)), "a backup passphrase"],
    ];
    const before = await stored(page);
    let downloads = 0;
    page.on("download", () => downloads++);
    for (const [path, passphrase] of files) {
      await restore(page, path, passphrase);
      await page.getByRole("dialog").getByRole("alert").filter({ hasText: RESTORE_FAILED }).waitFor();
      expect(await stored(page)).toEqual(before);
      await page.getByRole("button", { name: "Cancel" }).click();
    }
    expect(downloads).toBe(0);
  }, 60_000);

  it("refuses to restore on the lock screen of a protected vault", async () => {
    const page = await browser.open("/");
    await workspace(page);
    await turnProtectionOn(page);
    await page.getByRole("button", { name: "Restore an encrypted backup" }).click();
    const dialog = page.getByRole("dialog", { name: "Restore an encrypted backup" });
    await dialog.getByText("Unlock your current vault first.").waitFor();
    expect(await dialog.getByRole("button", { name: "Restore backup" }).isDisabled()).toBe(true);
  });

  it("opens a vault that was created while the window was hidden once it shows", async () => {
    const page = await browser.open("/", [
      `Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });`,
    ]);
    await expect.poll(async () => (await stored(page)).current !== null).toBe(true);
    expect(await page.getByRole("main", { name: "Notes" }).count()).toBe(0);
    await page.evaluate(() => {
      Object.defineProperty(document, "visibilityState", { value: "visible", configurable: true });
      document.dispatchEvent(new Event("visibilitychange"));
    });
    await workspace(page);
  });

  it("keeps focus inside the password prompt and gives it back when it closes", async () => {
    const page = await browser.open("/");
    await workspace(page);
    const lock = page.getByRole("button", { name: "Lock" });
    await lock.focus();
    await page.keyboard.press("Enter");
    const prompt = page.getByRole("dialog", { name: "Turn on password protection" });
    await prompt.waitFor();
    await expect.poll(() => page.evaluate(() => document.activeElement?.getAttribute("autocomplete"))).toBe("new-password");
    for (let i = 0; i < 5; i++) await page.keyboard.press("Tab");
    expect(await prompt.evaluate((dialog) => dialog.contains(document.activeElement))).toBe(true);
    await page.keyboard.press("Escape");
    await prompt.waitFor({ state: "detached" });
    await expect.poll(() => page.evaluate(() => document.activeElement?.getAttribute("aria-label"))).toBe("Lock");
    await workspace(page);
  });

  it("hints the rail's lock with its shortcut after a short pause", async () => {
    const page = await browser.open("/");
    await workspace(page);
    await page.getByRole("button", { name: "Lock" }).hover();
    const tip = page.getByRole("tooltip");
    await tip.waitFor();
    expect(await tip.textContent()).toBe("Set up password protection and lock");
    await page.mouse.move(600, 300);
    await tip.waitFor({ state: "hidden" });
  });
});
