import { describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { useBrowser } from "../../../tests/harness/browser";
import type { OverlayBasicsWindow } from "../../../tests/harness/pages/overlay-basics/door";

const PAGE = "/__pages__/overlay-basics/";

function push(page: Page, title: string, actions: string[] = []) {
  return page.evaluate(([t, a]) => (window as unknown as OverlayBasicsWindow).__OVERLAY_BASICS__.banner({ title: t, text: "Reminder · 09:30", actions: a }), [title, actions] as const);
}

const region = (page: Page) => page.getByRole("region", { name: "Reminders" });
const titles = (page: Page) => page.locator("#banners [role=alert] .title").allTextContents();

/** The page on a paused clock: time moves only when the test says so. */
async function openPaused(browser: ReturnType<typeof useBrowser>) {
  const page = await browser.open(PAGE);
  await page.clock.install();
  await page.clock.pauseAt(Date.now() + 60_000);
  return page;
}

describe("banners", () => {
  const browser = useBrowser();

  it("shows the three newest, newest on top, and holds one while the pointer or focus is on it", async () => {
    const page = await openPaused(browser);
    for (const title of ["Pay rent", "Call the bank", "Water plants", "Book flights"]) await push(page, title, ["Done"]);
    await region(page).waitFor();
    await expect(titles(page)).resolves.toEqual(["Book flights", "Water plants", "Call the bank"]);

    await page.clock.runFor(11_000);
    const held = page.locator("#banners [role=alert]", { hasText: "Water plants" });
    const box = await held.boundingBox();
    await page.mouse.move((box?.x ?? 0) + 40, (box?.y ?? 0) + 12);
    await held.getByRole("button", { name: "Done" }).focus();
    await page.clock.runFor(30_000);
    await expect(titles(page)).resolves.toEqual(["Water plants"]);

    // Both the pointer and focus hold it: leaving with one is not enough.
    await page.mouse.move(5, 400);
    await page.clock.runFor(5_000);
    await expect(titles(page)).resolves.toEqual(["Water plants"]);
    await page.getByRole("button", { name: "Ask" }).focus();
    await page.clock.runFor(1_499);
    await expect(titles(page)).resolves.toEqual(["Water plants"]);
    await page.clock.runFor(2);
    await region(page).waitFor({ state: "detached" });
  });

  it("Escape dismisses the newest, then the next; a button dismisses its banner before it acts", async () => {
    const page = await browser.open(PAGE);
    for (const title of ["Pay rent", "Call the bank", "Water plants"]) await push(page, title, ["Done", "Open"]);
    await region(page).waitFor();
    const gone = (title: string) => page.locator("#banners [role=alert]", { hasText: title }).waitFor({ state: "detached" });
    await page.keyboard.press("Escape");
    await gone("Water plants");
    await expect(titles(page)).resolves.toEqual(["Call the bank", "Pay rent"]);
    await page.keyboard.press("Escape");
    await gone("Call the bank");
    await expect(titles(page)).resolves.toEqual(["Pay rent"]);

    await page.getByRole("alert").getByRole("button", { name: "Open" }).click();
    await region(page).waitFor({ state: "detached" });
    await expect(page.evaluate(() => (window as unknown as OverlayBasicsWindow).__OVERLAY_BASICS__.log())).resolves.toEqual(["Pay rent: Open"]);

    await push(page, "Stretch");
    await page.getByRole("button", { name: "Dismiss" }).click();
    await region(page).waitFor({ state: "detached" });
  });
});
