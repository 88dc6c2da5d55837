import { describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { seriousFindings } from "../../../tests/harness/axe";
import { useBrowser } from "../../../tests/harness/browser";
import type { WorkspaceKeysWindow } from "../../../tests/harness/pages/workspace-keys/door";

// The dialog as the workspace opens it, over stand-in panes whose note editor lives in a shadow root.
const PAGE = "/__pages__/workspace-keys/";
const DIALOG = 'div[role="dialog"][aria-modal="true"]';
const BODY = '[aria-label="Body"]';
const GUIDE = 'div[role="dialog"][aria-label="Formatting and keyboard shortcuts"]';

const formats = async (page: Page) =>
  (await page.evaluate(() => (window as unknown as WorkspaceKeysWindow).__WORKSPACE_KEYS__.log())).filter((entry) => entry.startsWith("format:"));

/** Whether focus is in the note editor's text, inside its shadow root. */
const bodyFocused = () => document.activeElement?.shadowRoot?.activeElement?.getAttribute("aria-label") === "Body";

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
    expect(await dialog.locator("h3").allTextContents()).toEqual(["Workspace", "Tabs & panes", "Navigation", "Editing", "Formatting", "Lists & menus"]);
    expect(await dialog.locator('button[aria-label="Close keyboard shortcuts"]').count()).toBe(1);

    await page.keyboard.press("Escape");
    await page.waitForSelector(DIALOG, { state: "detached" });
    await page.waitForFunction(bodyFocused);
  });

  it("sends a formatting entry to the editor that had focus and closes", async () => {
    const page = await browser.open(PAGE);
    await page.click(BODY);
    await pressF1(page);
    await page.fill(`${DIALOG} input[aria-label="Find a keyboard shortcut"]`, "strike");
    await page.click(`${DIALOG} button.entry:has-text("Strikethrough")`);
    await page.waitForSelector(DIALOG, { state: "detached" });
    expect(await formats(page)).toEqual(["format:strike"]);
  });

  it("closes an open formatting guide when it opens", async () => {
    const page = await browser.open(PAGE);
    await page.click('button[aria-label="Formatting and keyboard shortcuts"]');
    await page.waitForSelector(GUIDE);
    await pressF1(page);
    expect(await page.locator(GUIDE).count()).toBe(0);
  });

  it.each(["light", "dark"] as const)("has no serious accessibility findings (%s)", async (theme) => {
    const page = await browser.open(PAGE);
    await page.evaluate((name) => (window as unknown as WorkspaceKeysWindow).__WORKSPACE_KEYS__.theme(name), theme);
    await page.click(BODY);
    await pressF1(page);
    expect(await seriousFindings(page)).toEqual([]);
  });
});
