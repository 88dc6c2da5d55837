import { describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { seriousFindings } from "../../../tests/harness/axe";
import { useBrowser } from "../../../tests/harness/browser";
import type { EditorStatusWindow } from "../../../tests/harness/pages/editor-status/door";

const PAGE = "/__pages__/editor-status/";
const DIALOG = 'div[role="dialog"][aria-modal="true"]';
const BODY = 'textarea[aria-label="Body"]';

const formats = (page: Page) => page.evaluate(() => (window as unknown as EditorStatusWindow).__ZELNO_EDITOR_STATUS__.formats());

async function pressF1(page: Page) {
  await page.keyboard.press("F1");
  await page.waitForSelector(DIALOG);
  await page.waitForFunction((selector) => document.querySelector(selector)?.contains(document.activeElement), DIALOG);
}

describe("keyboard-shortcut dialog", () => {
  const browser = useBrowser();

  it("opens on F1 from the editor, lists every group, and Escape gives focus back", async () => {
    const page = await browser.open(PAGE);
    await page.click(BODY);
    await pressF1(page);
    const dialog = page.locator(DIALOG);
    expect(await dialog.locator("h2").textContent()).toBe("Keyboard shortcuts");
    expect(await dialog.locator(".line").textContent()).toBe("Navigate, write and organise without leaving the keyboard.");
    expect(await dialog.locator(".footer").textContent()).toBe("F6 moves between app regions · Escape closes this guide");
    expect(await dialog.locator("h3").allTextContents()).toEqual(["Formatting", "Lists & menus"]);
    expect(await dialog.locator('button[aria-label="Close keyboard shortcuts"]').count()).toBe(1);

    await page.keyboard.press("Escape");
    await page.waitForSelector(DIALOG, { state: "detached" });
    await page.waitForFunction((selector) => document.activeElement === document.querySelector(selector), BODY);
  });

  it("sends a formatting entry to the editor that had focus and closes", async () => {
    const page = await browser.open(PAGE);
    await page.click(BODY);
    await pressF1(page);
    await page.fill(`${DIALOG} input[aria-label="Find a keyboard shortcut"]`, "strike");
    await page.click(`${DIALOG} button.entry:has-text("Strikethrough")`);
    await page.waitForSelector(DIALOG, { state: "detached" });
    expect(await formats(page)).toEqual(["strike"]);
  });

  it("closes an open formatting guide when it opens", async () => {
    const page = await browser.open(PAGE);
    await page.click('button[aria-label="Formatting and keyboard shortcuts"]');
    await page.waitForSelector('div[role="dialog"][aria-label="Formatting and keyboard shortcuts"]');
    await pressF1(page);
    expect(await page.locator('div[role="dialog"][aria-label="Formatting and keyboard shortcuts"]').count()).toBe(0);
  });

  it.each(["light", "dark"] as const)("has no serious accessibility findings (%s)", async (theme) => {
    const page = await browser.open(PAGE);
    await page.evaluate((name) => (window as unknown as EditorStatusWindow).__ZELNO_EDITOR_STATUS__.theme(name), theme);
    await page.click(BODY);
    await pressF1(page);
    expect(await seriousFindings(page)).toEqual([]);
  });
});
