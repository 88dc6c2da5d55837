import { describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { useBrowser } from "../../../tests/harness/browser";
import type { OverlayBasicsWindow } from "../../../tests/harness/pages/overlay-basics/door";

const PAGE = "/__pages__/overlay-basics/";
const door = (page: Page) => ({
  outcomes: () => page.evaluate(() => (window as unknown as OverlayBasicsWindow).__OVERLAY_BASICS__.outcomes()),
  loads: () => page.evaluate(() => (window as unknown as OverlayBasicsWindow).__OVERLAY_BASICS__.loads()),
  setSheetOpen: (open: boolean) => page.evaluate((o) => (window as unknown as OverlayBasicsWindow).__OVERLAY_BASICS__.setSheetOpen(o), open),
});

/** Loads a part whose file the server does not have, and waits for the notice. */
async function failToLoad(page: Page) {
  const answer = page.waitForResponse((response) => response.url().endsWith("/missing-part.js"));
  await page.getByRole("button", { name: "Open part" }).click();
  await expect((await answer).status()).toBe(404);
  const notice = page.getByRole("alert").filter({ hasText: "Kora couldn't load this part ·" });
  await notice.getByRole("button", { name: "Reload" }).waitFor();
}

describe("recovery from a part that failed to load", () => {
  const browser = useBrowser();

  it("reloads once, after an open sheet closes, and not again from the reloaded page", async () => {
    const page = await browser.open(PAGE);
    await page.clock.install();
    await page.clock.pauseAt(Date.now() + 60_000);
    const heads: string[] = [];
    page.on("request", (request) => {
      if (request.method() === "HEAD") heads.push(request.url());
    });

    await door(page).setSheetOpen(true);
    await failToLoad(page);
    await page.clock.runFor(2000);
    await expect.poll(() => door(page).outcomes()).toEqual(["unsafe"]);
    await page.clock.runFor(2000);
    await expect.poll(() => door(page).outcomes()).toEqual(["unsafe", "unsafe"]);
    expect(heads).toEqual([]);

    await door(page).setSheetOpen(false);
    const reloaded = page.waitForEvent("load");
    await page.clock.runFor(2000);
    await reloaded;
    expect(heads).toEqual([new URL(PAGE, "http://zelno.localhost").href]);
    await expect(door(page).loads()).resolves.toBe(2);

    // The fresh page fails too: the mark on its history entry keeps it from reloading again.
    await failToLoad(page);
    await expect.poll(() => door(page).outcomes()).toEqual(["marked"]);
    await page.clock.runFor(10_000);
    await expect(door(page).outcomes()).resolves.toEqual(["marked"]);
    expect(heads).toHaveLength(1);
    await expect(door(page).loads()).resolves.toBe(2);
  });
});
