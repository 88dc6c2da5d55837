import { describe, expect, it } from "vitest";
import type { Page, Route } from "playwright-core";
import { useBrowser } from "../../tests/harness/browser";
import { turnProtectionOn, unlock, workspace } from "../../tests/harness/gate-pages";

/** Holds the workspace's script back until released; resolves `requested` when the page asks. */
async function holdWorkspace(page: Page) {
  let requested!: () => void;
  const asked = new Promise<void>((resolve) => (requested = resolve));
  let release!: () => void;
  const released = new Promise<void>((resolve) => (release = resolve));
  await page.route(/\/assets\/workspace-parts-[^/]*\.js$/, async (route: Route) => {
    requested();
    await released;
    await route.continue();
  });
  return { asked, release };
}

const railTools = (page: Page) => page.locator("[data-app-rail]").getByRole("navigation", { name: "Application tools" });

describe("the workspace's own chunk", () => {
  const browser = useBrowser();

  it("leaves the lock screen usable while it loads, and an opened vault waits for it on the opening screen", async () => {
    const page = await browser.open("/");
    await workspace(page);
    await turnProtectionOn(page);

    const held = await holdWorkspace(page);
    await page.reload({ waitUntil: "commit" });
    await held.asked;
    // The lock screen needs nothing of the workspace: it shows and takes the passphrase.
    await unlock(page);

    const opening = page.getByRole("main", { name: "Opening your space" });
    await opening.waitFor();
    expect(await page.getByRole("button", { name: "Unlock your space" }).count()).toBe(0);
    expect(await page.locator("[data-app-rail] img[alt='Orlu Notes']").count()).toBe(1);
    expect(await railTools(page).count()).toBe(0);
    expect(await page.getByRole("main", { name: "Notes" }).count()).toBe(0);

    held.release();
    await workspace(page);
    await railTools(page).getByRole("button", { name: "Settings" }).waitFor();
    expect(await opening.count()).toBe(0);
  });
});
