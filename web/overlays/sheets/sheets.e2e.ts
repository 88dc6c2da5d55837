import { describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { seriousFindings } from "../../../tests/harness/axe";
import { useBrowser } from "../../../tests/harness/browser";
import type { SheetsMenusWindow } from "../../../tests/harness/pages/sheets-menus/door";

// A page with a router of its own, the sheet, menu and toast hosts, and the sheets "draft"
// (a field that marks it dirty), "plain", "slow" and "broken" registered.
const PAGE = "/__pages__/sheets-menus/";

const log = (page: Page) => page.evaluate(() => (window as unknown as SheetsMenusWindow).__SHEETS_MENUS__.log());
const reloadSafe = (page: Page) => page.evaluate(() => (window as unknown as SheetsMenusWindow).__SHEETS_MENUS__.reloadSafe());
const openSheet = (page: Page, kind: string, args?: Record<string, string>) =>
  page.evaluate(([k, a]) => (window as unknown as SheetsMenusWindow).__SHEETS_MENUS__.openSheet(k!, a), [kind, args] as const);

const where = (page: Page) => page.evaluate(() => ({ hash: location.hash, entries: history.length }));
const sheet = (page: Page) => page.locator("#sheet");
const gone = (page: Page) => sheet(page).waitFor({ state: "detached" });
/** What has focus: its accessible name or, for the panel, its id. */
const focused = (page: Page) =>
  page.evaluate(() => {
    const el = document.activeElement;
    return el?.getAttribute("aria-label") ?? (el?.id || el?.textContent?.trim() || el?.tagName);
  });
const textField = (page: Page) => sheet(page).getByRole("textbox", { name: "Text" });

describe("sheet host", () => {
  const browser = useBrowser();

  async function open(path = PAGE): Promise<Page> {
    const page = await browser.open(path);
    await page.waitForFunction(() => "__SHEETS_MENUS__" in window);
    // Hover hints and toasts wait on the page's timers, which only the tests move on.
    await page.clock.install();
    return page;
  }

  async function openDraft(page: Page) {
    await page.getByRole("button", { name: "Open draft" }).click();
    await page.getByRole("dialog", { name: "Draft" }).waitFor();
    await expect.poll(() => focused(page)).toBe("Title");
  }

  it("closes a menu over a sheet with the first Escape and the sheet with the second, focus going back each time", async () => {
    const page = await open();
    const before = await where(page);
    await openDraft(page);
    expect(await where(page)).toEqual({ hash: "#/inbox?sheet=draft", entries: before.entries + 1 });

    await sheet(page).getByRole("button", { name: "More" }).click();
    await page.getByRole("menu").waitFor();
    await page.keyboard.press("Escape");
    await page.getByRole("menu").waitFor({ state: "detached" });
    expect(await sheet(page).isVisible()).toBe(true);
    expect(await focused(page)).toBe("More");

    await page.keyboard.press("Escape");
    await gone(page);
    // The sheet pushed its entry, so closing went back to the one before.
    expect(await page.evaluate(() => location.hash)).toBe("#/inbox");
    expect(await page.evaluate(() => history.state)).toMatchObject({ kora: 0 });
    expect(await focused(page)).toBe("Open draft");
  });

  it("opens a sheet from within a sheet in place of it, so one Back leaves the page without sheets", async () => {
    const page = await open();
    const before = await where(page);
    await openDraft(page);
    await sheet(page).getByRole("button", { name: "Open plain" }).click();
    await page.getByRole("dialog", { name: "Plain plain" }).waitFor();
    expect(await where(page)).toEqual({ hash: "#/inbox?sheet=plain", entries: before.entries + 1 });

    await page.goBack();
    await gone(page);
    expect((await where(page)).hash).toBe("#/inbox");
    await expect.poll(() => focused(page)).toBe("Open draft");
  });

  it("closes a sheet the address opened by replacing its entry, since there is nothing of its own to go back to", async () => {
    const page = await open(`${PAGE}#/inbox?sheet=plain`);
    await page.getByRole("dialog", { name: "Plain plain" }).waitFor();
    const before = await where(page);
    await sheet(page).getByRole("button", { name: "Close" }).click();
    await gone(page);
    expect(await where(page)).toEqual({ hash: "#/inbox", entries: before.entries });
  });

  it.each([
    ["Escape", (page: Page) => page.keyboard.press("Escape")],
    ["the Close button", (page: Page) => sheet(page).getByRole("button", { name: "Close" }).click()],
    ["Back", (page: Page) => page.goBack()],
  ])("discards unsaved input left by %s with a toast whose Undo brings it back", async (_, leave) => {
    const page = await open();
    await openDraft(page);
    await textField(page).fill("Buy seeds");
    await leave(page);
    await gone(page);
    const toast = page.locator(".toast", { hasText: "Draft discarded" });
    await toast.getByRole("button", { name: "Undo" }).click();

    await page.getByRole("dialog", { name: "Draft" }).waitFor();
    expect(await textField(page).inputValue()).toBe("Buy seeds");
    expect((await where(page)).hash).toBe("#/inbox?sheet=draft");
    // Saved input leaves nothing to discard.
    await textField(page).focus();
    await page.keyboard.press("Control+Enter");
    await gone(page);
    expect(await log(page)).toEqual(["saved:Buy seeds"]);
    expect(await page.locator(".toast", { hasText: "Draft discarded" }).count()).toBe(0);
  });

  it.each<[string, Record<string, string> | undefined, string, string]>([
    ["new-thing", undefined, "New thing", "#/inbox?sheet=new-thing"],
    // A record's own sheet waits for the item sheet.
    ["todo", { id: "item:a=b" }, "Todo", "#/inbox?sheet=todo%2Fitem%3Aa%253Db"],
    ["event", { new: "1", title: "Tea; cake" }, "Event", "#/inbox?sheet=event%2Fnew%3D1%3Btitle%3DTea%253B+cake"],
  ])("shows the placeholder for a kind no unit registered: %s", async (kind, args, title, hash) => {
    const page = await open();
    await openSheet(page, kind, args);
    const dialog = page.getByRole("dialog", { name: title });
    await dialog.getByText("This sheet arrives with its unit.").waitFor();
    expect(await page.evaluate(() => location.hash)).toBe(hash);
    // Nothing to type into: the panel itself takes focus.
    expect(await focused(page)).toBe("sheet");
  });

  it("says when a sheet's code could not load and offers a reload", async () => {
    const page = await open();
    await openSheet(page, "broken");
    const notice = page.getByRole("alert");
    await notice.waitFor();
    expect(await notice.innerText()).toBe("Kora couldn't load this part · Reload");
    expect(await notice.getByRole("button", { name: "Reload" }).isVisible()).toBe(true);
    expect(await page.evaluate(() => (window as unknown as SheetsMenusWindow).__SHEETS_MENUS__.chunkFailed())).toBe(true);
    // The page may reload itself to recover, but not while a sheet is open.
    expect(await reloadSafe(page)).toBe(false);
    await page.keyboard.press("Escape");
    await gone(page);
    expect(await reloadSafe(page)).toBe(true);
  });

  it("runs the primary action for a mod+Enter pressed while the sheet was still loading, and only then", async () => {
    const page = await open();
    await page.getByRole("button", { name: "Actions" }).focus();
    await openSheet(page, "slow");
    await page.locator('#sheet[aria-busy="true"]').waitFor();
    await page.keyboard.press("Control+Enter");
    // Held back from the page while loading: no menu opened by the focused button.
    expect(await page.getByRole("menu").count()).toBe(0);
    await page.evaluate(() => (window as unknown as SheetsMenusWindow).__SHEETS_MENUS__.finishSlow());
    await page.getByRole("dialog", { name: "Plain slow" }).waitFor();
    await expect.poll(() => log(page)).toEqual(["primary:slow"]);
    expect(await focused(page)).toBe("sheet");
    await page.keyboard.press("Control+Enter");
    await expect.poll(() => log(page)).toEqual(["primary:slow", "primary:slow"]);
  });

  it("keeps mod+Enter from a disabled primary action, and from one needing a connection while offline", async () => {
    const page = await open();
    await openDraft(page);
    await textField(page).focus();
    await page.keyboard.press("Control+Enter");
    expect(await sheet(page).isVisible()).toBe(true);
    expect(await log(page)).toEqual([]);

    await page.evaluate(() => (window as unknown as SheetsMenusWindow).__SHEETS_MENUS__.setOnline(false));
    await openSheet(page, "plain");
    const done = page.getByRole("dialog", { name: "Plain plain" }).getByRole("button", { name: "Needs connection" });
    await done.waitFor();
    // Marked disabled for assistive technology, yet pressable: it does nothing.
    await done.click({ force: true });
    await page.keyboard.press("Control+Enter");
    expect(await log(page)).toEqual([]);
  });

  it("is a full-screen modal panel at phone width, focused itself", async () => {
    const page = await open();
    await page.setViewportSize({ width: 600, height: 760 });
    await page.getByRole("button", { name: "Open draft" }).click();
    const dialog = page.getByRole("dialog", { name: "Draft" });
    await dialog.waitFor();
    await expect.poll(() => focused(page)).toBe("sheet");
    expect(await dialog.getAttribute("aria-modal")).toBe("true");
    expect(await dialog.boundingBox()).toEqual({ x: 0, y: 0, width: 600, height: 760 });
    expect(await dialog.getByRole("button", { name: "Cancel" }).isVisible()).toBe(true);
    // Tab stays inside.
    for (let i = 0; i < 8; i++) await page.keyboard.press("Tab");
    expect(await page.evaluate(() => document.getElementById("sheet")!.contains(document.activeElement))).toBe(true);
    await dialog.getByRole("button", { name: "Cancel" }).click();
    await gone(page);
  });

  it("has no serious accessibility findings in light and dark, with a menu open over the sheet", async () => {
    const page = await open();
    await openDraft(page);
    await sheet(page).getByRole("button", { name: "More" }).click();
    await page.getByRole("menu").waitFor();
    for (const theme of ["light", "dark"] as const) {
      await page.evaluate((name) => (window as unknown as SheetsMenusWindow).__SHEETS_MENUS__.theme(name), theme);
      expect(await seriousFindings(page), theme).toEqual([]);
    }
  });
});
