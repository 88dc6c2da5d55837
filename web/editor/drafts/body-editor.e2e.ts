import { mkdirSync } from "node:fs";
import { describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { seriousFindings } from "../../../tests/harness/axe";
import { useBrowser } from "../../../tests/harness/browser";
import type { DraftsDoor, DraftsWindow, Shown } from "../../../tests/harness/pages/drafts/door";

const PAGE = "/__pages__/drafts/";
const SHOTS = "/work/shots/issue16";
const PLAN = "Plan the week.";
const CONFLICT = "This note changed while you were editing. Your draft is still available.";
const NOT_SAVED = "Not saved. Your text is still here.";
const DISK_FULL = "The disk is full.";
const MARK = "\n\n---\n\n<!-- Updated elsewhere -->\n";

async function ready(page: Page): Promise<Page> {
  await page.waitForFunction(() => "__ZELNO_DRAFTS__" in window);
  return page;
}

/** Calls one of the page's door methods with JSON arguments. */
function door<K extends keyof DraftsDoor>(page: Page, name: K, ...args: Parameters<DraftsDoor[K]>): Promise<Awaited<ReturnType<DraftsDoor[K]>>> {
  return page.evaluate(
    ([n, a]) => {
      const d = (window as unknown as DraftsWindow).__ZELNO_DRAFTS__ as unknown as Record<string, (...x: unknown[]) => unknown>;
      return d[n as string]!(...(a as unknown[]));
    },
    [name, args] as const,
  ) as Promise<Awaited<ReturnType<DraftsDoor[K]>>>;
}

const show = (page: Page, next: Partial<Shown>) => door(page, "show", next);
const stored = (page: Page, id = "item:plan") => door(page, "stored", id);
const reading = (page: Page) => page.getByRole("textbox", { name: "Body. Edit" });
const area = (page: Page) => page.getByRole("textbox", { name: "Body", exact: true });
const errorBanner = (page: Page) => page.getByRole("alert").filter({ hasText: NOT_SAVED });
const conflictBanner = (page: Page) => page.getByRole("status").filter({ hasText: "Updated elsewhere" });

/** Starts editing the shown plain note from its reading view, caret at the end. */
async function editPlain(page: Page): Promise<void> {
  await reading(page).click();
  await expect.poll(() => area(page).evaluate((node) => node === document.activeElement)).toBe(true);
}

/** Two pages of one vault on the same note; the second typed over a text the first replaced. */
async function conflicted(browser: ReturnType<typeof useBrowser>): Promise<{ one: Page; two: Page }> {
  const one = await ready(await browser.open(PAGE));
  const two = await ready(await browser.another(PAGE));
  await editPlain(one);
  await one.keyboard.type(" From one.");
  await expect.poll(() => stored(one)).toBe(`${PLAN} From one.`);
  await editPlain(two);
  await two.keyboard.type(" From two.");
  await errorBanner(two).filter({ hasText: CONFLICT }).waitFor();
  await conflictBanner(two).waitFor();
  return { one, two };
}

describe("the body editor", () => {
  const browser = useBrowser();

  it("stores plain-mode typing after a pause and reads it back once finished", async () => {
    const page = await ready(await browser.open(PAGE));
    const root = page.locator("[data-editor='item:plan']");
    expect(await root.getAttribute("data-state")).toBeNull();
    await editPlain(page);
    expect(await root.getAttribute("data-state")).toBe("editing");
    expect(await area(page).getAttribute("spellcheck")).toBe("true");
    expect(await area(page).evaluate((node) => (node as HTMLTextAreaElement).offsetHeight)).toBe(120);
    const hint = page.locator(".hint.keys");
    expect(await hint.textContent()).toBe("markdown · @ # [[ link · esc done");
    expect(await hint.locator("kbd").allTextContents()).toEqual(["@", "#", "[[", "esc"]);

    await page.keyboard.type(" Then rest.");
    for (let i = 0; i < 8; i++) await page.keyboard.press("Enter");
    await page.keyboard.type("Sunday off.");
    const typed = `${PLAN} Then rest.${"\n".repeat(8)}Sunday off.`;
    await expect.poll(() => stored(page)).toBe(typed);
    // The text area grew to its text: nothing scrolls inside it.
    const box = await area(page).evaluate((node) => ({ client: node.clientHeight, scroll: node.scrollHeight }));
    expect(box.client).toBeGreaterThan(120);
    expect(box.scroll).toBe(box.client);
    // And shrinks back with it, and rewraps when narrower.
    await page.keyboard.press("Control+a");
    await page.keyboard.type("Short.");
    expect(await area(page).evaluate((node) => (node as HTMLTextAreaElement).offsetHeight)).toBe(120);
    await page.setViewportSize({ width: 260, height: 760 });
    await page.keyboard.type(" A line long enough to wrap several times in a narrow window.");
    await page.setViewportSize({ width: 200, height: 760 });
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    expect(await area(page).evaluate((node) => node.scrollHeight - node.clientHeight)).toBe(0);
    await page.setViewportSize({ width: 1100, height: 760 });
    const long = "Short. A line long enough to wrap several times in a narrow window.";
    await expect.poll(() => stored(page)).toBe(long);

    await page.keyboard.press("Escape");
    await reading(page).waitFor();
    expect(await root.getAttribute("data-state")).toBeNull();
    expect(await reading(page).evaluate((node) => node === document.activeElement)).toBe(true);
    expect(await reading(page).textContent()).toBe(long);
  });

  it("keeps every character through a failing write, and Try again stores exactly them", async () => {
    const page = await ready(await browser.open(PAGE));
    await editPlain(page);
    await page.keyboard.type(" one");
    await expect.poll(() => stored(page)).toBe(`${PLAN} one`);

    await door(page, "fail", DISK_FULL);
    await page.keyboard.type(" two");
    await errorBanner(page).waitFor();
    expect(await errorBanner(page).locator(".message").textContent()).toBe(DISK_FULL);
    await page.keyboard.type(" three");
    expect(await area(page).inputValue()).toBe(`${PLAN} one two three`);
    expect(["An edit could not be saved. Return to your draft.", DISK_FULL]).toContain(await door(page, "flushAll"));
    expect(await area(page).inputValue()).toBe(`${PLAN} one two three`);
    expect(await stored(page)).toBe(`${PLAN} one`);

    await door(page, "fail", null);
    await page.getByRole("button", { name: "Try again" }).click();
    await expect.poll(() => stored(page)).toBe(`${PLAN} one two three`);
    await errorBanner(page).waitFor({ state: "detached" });
    expect(await door(page, "flushAll")).toBeNull();
  });

  it("offers a text stored by another window beside the draft, and Show both stores both", async () => {
    const { two } = await conflicted(browser);
    expect(await area(two).inputValue()).toBe(`${PLAN} From two.`);
    const showBoth = conflictBanner(two).getByRole("button", { name: "Show both" });
    await expect.poll(() => showBoth.isEnabled()).toBe(true);
    await showBoth.click();
    const both = `${PLAN} From two.${MARK}${PLAN} From one.`;
    expect(await area(two).inputValue()).toBe(both);
    await expect.poll(() => stored(two)).toBe(both);
    await conflictBanner(two).waitFor({ state: "detached" });
    await errorBanner(two).waitFor({ state: "detached" });
  });

  it("gives the draft way to the other window's text with Use theirs", async () => {
    const { two } = await conflicted(browser);
    const useTheirs = conflictBanner(two).getByRole("button", { name: "Use theirs" });
    await expect.poll(() => useTheirs.isEnabled()).toBe(true);
    await useTheirs.click();
    expect(await area(two).inputValue()).toBe(`${PLAN} From one.`);
    await errorBanner(two).waitFor({ state: "detached" });
    expect(await door(two, "flushAll")).toBeNull();
    expect(await stored(two)).toBe(`${PLAN} From one.`);
  });

  it("shows both banners without serious accessibility findings, light and dark", async () => {
    const { two } = await conflicted(browser);
    await expect.poll(() => conflictBanner(two).getByRole("button", { name: "Show both" }).isEnabled()).toBe(true);
    mkdirSync(SHOTS, { recursive: true });
    for (const theme of ["light", "dark"] as const) {
      await door(two, "theme", theme);
      expect(await seriousFindings(two)).toEqual([]);
      await two.locator(".drafts-sheet").screenshot({ path: `${SHOTS}/banners-${theme}.png` });
    }
  });

  it("suggests links under the text area's caret; Enter accepts, Escape closes the list and keeps editing", async () => {
    const page = await ready(await browser.open(PAGE));
    await editPlain(page);
    await page.keyboard.press("Enter");
    await page.keyboard.type("See [[Cho");
    const list = page.getByRole("listbox", { name: "Suggestions" });
    await list.waitFor();
    const [caret, box] = await Promise.all([area(page).boundingBox(), list.boundingBox()]);
    // Under the second line (10 px padding, 24 px lines), not under the text area.
    expect(box!.y).toBeGreaterThan(caret!.y + 10 + 24);
    expect(box!.y).toBeLessThan(caret!.y + 10 + 3 * 24);
    expect(await list.getByRole("option").first().textContent()).toContain("Chores");
    await page.keyboard.press("Enter");
    expect(await area(page).inputValue()).toBe(`${PLAN}\nSee [[Chores]]`);
    await list.waitFor({ state: "detached" });

    await page.keyboard.type(" and [[Pla");
    await list.waitFor();
    await page.keyboard.press("Escape");
    await list.waitFor({ state: "detached" });
    expect(await page.locator("[data-editor='item:plan']").getAttribute("data-state")).toBe("editing");
    await page.keyboard.press("Escape");
    await reading(page).waitFor();
    await expect.poll(() => stored(page)).toBe(`${PLAN}\nSee [[Chores]] and [[Pla`);
  });

  it("toggles task boxes in the reading view, twice in a row, and hides the title heading", async () => {
    const page = await ready(await browser.open(PAGE));
    await show(page, { id: "item:chores", hideLeadingH1: true });
    expect(await reading(page).locator("h1").count()).toBe(0);
    const boxes = reading(page).locator("button.task-box");
    await boxes.nth(0).click();
    await boxes.nth(1).click();
    await expect.poll(() => stored(page, "item:chores")).toBe("# Chores\n\n- [x] Water the plants\n- [ ] Take out the bins\n");
    // The boxes did not start editing.
    expect(await page.locator("[data-editor='item:chores']").getAttribute("data-state")).toBeNull();

    await show(page, { hideLeadingH1: false });
    expect(await reading(page).locator("h1").textContent()).toBe("Chores");
    for (const theme of ["light", "dark"] as const) {
      await door(page, "theme", theme);
      expect(await seriousFindings(page)).toEqual([]);
    }
  });

  it("shows the placeholder for a blank note and edits on Enter", async () => {
    const page = await ready(await browser.open(PAGE));
    await show(page, { id: "item:blank" });
    expect(await reading(page).textContent()).toBe("Write something…");
    await reading(page).focus();
    await page.keyboard.press("Enter");
    await expect.poll(() => area(page).evaluate((node) => node === document.activeElement)).toBe(true);
    expect(await area(page).getAttribute("placeholder")).toBe("Write something…");
    await page.keyboard.type("First line");
    await expect.poll(() => stored(page, "item:blank")).toBe("First line");
  });

  it("stores typing in the rich editor after a pause", async () => {
    const page = await ready(await browser.open(PAGE));
    await show(page, { inline: true });
    const root = page.locator("[data-editor='item:plan']");
    expect(await root.getAttribute("data-state")).toBe("editing");
    await page.locator(".surface .cm-content").click();
    await page.keyboard.press("Control+End");
    await page.keyboard.type(" Rich.");
    await expect.poll(() => stored(page)).toBe(`${PLAN} Rich.`);
  });

  it("lists a draft left unsaved by a closed editor, reopens it, and discards it once its note is gone", async () => {
    const page = await ready(await browser.open(PAGE));
    await door(page, "fail", DISK_FULL);
    await editPlain(page);
    await page.keyboard.type(" kept");
    await errorBanner(page).waitFor();
    await show(page, { id: null });

    const list = page.locator("[data-note-recovery]");
    expect(await list.locator("summary").textContent()).toBe("1 note not saved");
    await list.locator("summary").click();
    expect(await list.getByRole("textbox", { name: "Unsaved text for Plan" }).inputValue()).toBe(`${PLAN} kept`);
    await list.getByRole("button", { name: "Reopen note" }).click();
    expect(await door(page, "reopened")).toEqual(["item:plan"]);
    await page.getByText("Recovered unsaved text from this tab.").waitFor();
    expect(await area(page).inputValue()).toBe(`${PLAN} kept`);
    await list.waitFor({ state: "detached" });

    await show(page, { id: null });
    await door(page, "fail", null);
    expect(await door(page, "run", "delete", { id: "item:plan" })).toBe(true);
    await list.locator("summary").click();
    await list.getByText("This note was removed. Your unsaved text is still available here.").waitFor();
    expect(await list.getByRole("button", { name: "Reopen note" }).count()).toBe(0);
    mkdirSync(SHOTS, { recursive: true });
    for (const theme of ["light", "dark"] as const) {
      await door(page, "theme", theme);
      expect(await seriousFindings(page)).toEqual([]);
      await list.screenshot({ path: `${SHOTS}/unsaved-notes-${theme}.png` });
    }
    const discard = list.getByRole("button", { name: "Discard draft" });
    await expect.poll(() => discard.isEnabled()).toBe(true);
    await discard.click();
    await list.waitFor({ state: "detached" });
    expect(await door(page, "flushAll")).toBeNull();
  });
});
