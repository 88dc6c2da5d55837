import { describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { seriousFindings } from "../../../tests/harness/axe";
import { useBrowser } from "../../../tests/harness/browser";
import { settled, turnProtectionOn, unlock, workspace } from "../../../tests/harness/gate-pages";
import type { PrefsDoor } from "../../../tests/harness/test-entry";

const UNAVAILABLE = "This page is unavailable.";

const where = (page: Page) =>
  page.evaluate(() => ({ hash: location.hash, added: history.length - (window as unknown as { startLength: number }).startLength, state: history.state as unknown }));
// Remembers the history's length before the app's own scripts run.
const COUNT_ENTRIES = "window.startLength = history.length;";
const unavailable = (page: Page) => page.getByRole("heading", { name: UNAVAILABLE }).waitFor();
const type = (page: Page, hash: string) => page.evaluate((h) => (location.hash = h), hash);

describe("routes in the app", () => {
  const browser = useBrowser();

  it("lands on the notes in place of the empty address, with no extra history entry", async () => {
    const page = await browser.open("/", [COUNT_ENTRIES]);
    await workspace(page);
    await expect.poll(() => where(page)).toEqual({ hash: "#/notes", added: 0, state: { kora: 0 } });
  });

  it("says a page is unavailable and goes home from there", async () => {
    const page = await browser.open("/#/notes/a/b", [COUNT_ENTRIES]);
    await unavailable(page);
    expect(await seriousFindings(page)).toEqual([]);
    await page.getByRole("button", { name: "Go to Notes" }).click();
    await workspace(page);
    expect((await where(page)).hash).toBe("#/notes");

    // A page no unit has registered yet, typed into the address.
    await type(page, "#/todos");
    await unavailable(page);
    await page.goBack();
    await workspace(page);
    expect((await where(page)).hash).toBe("#/notes");
  });

  it("keeps Settings outside the routes and gives focus back to its button", async () => {
    const page = await browser.open("/#/settings", [COUNT_ENTRIES]);
    await unavailable(page);
    const settings = page.getByRole("button", { name: "Settings" });
    await settings.click();
    await page.getByRole("heading", { name: "Settings", level: 1 }).waitFor();
    expect((await where(page)).hash).toBe("#/settings");
    await page.getByRole("button", { name: "Back to notes" }).click();
    await unavailable(page);
    await settled(page);
    expect(await settings.evaluate((button) => button === document.activeElement)).toBe(true);
  });

  it("keeps a preference through lock and unlock, and routes by it", async () => {
    const page = await browser.open("/", [COUNT_ENTRIES]);
    await workspace(page);
    // The app's days are Ljubljana's, whatever zone the browser runs in.
    const localDay = () => page.evaluate(() => new Intl.DateTimeFormat("en-CA", { timeZone: "Europe/Ljubljana" }).format(new Date()));
    const before = await localDay();
    await page.evaluate(() => (window as unknown as { __ZELNO_PREFS__: PrefsDoor }).__ZELNO_PREFS__.setPref("calendar.view", "day"));
    await turnProtectionOn(page);
    await unlock(page);
    await workspace(page);
    expect(await page.evaluate(() => (window as unknown as { __ZELNO_PREFS__: PrefsDoor }).__ZELNO_PREFS__.getPref("calendar.view"))).toBe("day");
    await type(page, "#/calendar");
    await unavailable(page);
    // Either day, when the test runs across midnight.
    const days = new Set([before, await localDay()]);
    expect([...days].map((day) => `#/calendar/day/${day}`)).toContain((await where(page)).hash);
  });

  it("draws the unavailable page in the dark theme without findings", async () => {
    const page = await browser.open("/#/dev");
    await unavailable(page);
    await page.getByRole("button", { name: "Switch colour theme" }).click();
    await expect.poll(() => page.evaluate(() => document.documentElement.dataset.theme)).toBe("dark");
    expect(await seriousFindings(page)).toEqual([]);
  });
});
