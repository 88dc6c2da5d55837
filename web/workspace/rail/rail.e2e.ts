import { describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { useBrowser } from "../../../tests/harness/browser";
import { workspace } from "../../../tests/harness/gate-pages";

const rail = (page: Page) => page.locator("[data-app-rail]");
const area = (page: Page, name: "top" | "bottom") =>
  rail(page)
    .locator(`[data-rail-area="${name}"] [data-rail-id]`)
    .evaluateAll((all) => all.map((button) => (button as HTMLElement).dataset["railId"]));

describe("the rail in the app", () => {
  const browser = useBrowser();

  it("keeps a tool moved with Alt+Shift+Down in its place after a reload", async () => {
    const page = await browser.open("/");
    await workspace(page);
    await rail(page).getByRole("navigation", { name: "Application tools" }).getByRole("button", { name: /sidebar/ }).waitFor();
    expect([await area(page, "top"), await area(page, "bottom")]).toEqual([
      ["new-tab", "files"],
      ["theme", "settings"],
    ]);
    expect(await rail(page).locator("nav button").last().getAttribute("data-rail-id")).toBe("lock");

    await rail(page).locator('[data-rail-id="new-tab"]').focus();
    await page.keyboard.press("Alt+Shift+ArrowDown");
    await expect.poll(() => area(page, "top")).toEqual(["files", "new-tab"]);
    await expect.poll(() => page.locator("[data-live-region]").innerText()).toBe("New note moved to the top area");
    expect(await page.evaluate(() => (document.activeElement as HTMLElement | null)?.dataset["railId"])).toBe("new-tab");

    // Settings open only after every pending write, the rail order among them, is stored.
    await rail(page).getByRole("button", { name: "Settings" }).click();
    await page.getByRole("switch", { name: "Password protection" }).waitFor();
    await page.reload();
    await workspace(page);
    await expect.poll(() => area(page, "top")).toEqual(["files", "new-tab"]);
    expect(await area(page, "bottom")).toEqual(["theme", "settings"]);
  });
});
