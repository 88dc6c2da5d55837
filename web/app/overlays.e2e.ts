import { describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { seriousFindings } from "../../tests/harness/axe";
import { useBrowser } from "../../tests/harness/browser";
import { settled, workspace } from "../../tests/harness/gate-pages";

const hash = (page: Page) => page.evaluate(() => location.hash);

describe("overlays in the app", () => {
  const browser = useBrowser();

  it("shows the sheet an address names beside the notes, and Escape closes it back to the page", async () => {
    const page = await browser.open("/#/notes?sheet=roof-plan");
    await workspace(page);
    const sheet = page.getByRole("dialog", { name: "Roof plan" });
    await sheet.getByText("This sheet arrives with its unit.").waitFor();
    await expect.poll(() => sheet.evaluate((panel) => panel.contains(document.activeElement))).toBe(true);
    expect(await seriousFindings(page)).toEqual([]);

    await page.keyboard.press("Escape");
    await sheet.waitFor({ state: "detached" });
    expect(await hash(page)).toBe("#/notes");
    await workspace(page);
  });

  it("closes the restore dialog with Escape through the layer stack, focus back on its opener", async () => {
    const page = await browser.open("/");
    await workspace(page);
    await page.getByRole("button", { name: "Settings" }).click();
    const opener = page.getByRole("button", { name: "Restore backup" });
    await opener.click();
    const dialog = page.getByRole("dialog", { name: "Restore an encrypted backup" });
    await dialog.waitFor();
    await settled(page);
    await page.keyboard.press("Escape");
    await dialog.waitFor({ state: "detached" });
    await expect.poll(() => opener.evaluate((button) => button === document.activeElement)).toBe(true);
    // Settings itself stays: one press closed one thing.
    await page.getByRole("heading", { name: "Settings", level: 1 }).waitFor();
  });
});
