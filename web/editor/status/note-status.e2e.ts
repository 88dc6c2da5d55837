import { describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { seriousFindings } from "../../../tests/harness/axe";
import { useBrowser } from "../../../tests/harness/browser";
import type { EditorStatusDoor, EditorStatusWindow } from "../../../tests/harness/pages/editor-status/door";

const PAGE = "/__pages__/editor-status/";
const GUIDE = 'div[role="dialog"][aria-label="Formatting and keyboard shortcuts"]';
const GUIDE_BUTTON = 'button[aria-label="Formatting and keyboard shortcuts"]';
const STATUS = 'footer[role="group"][aria-label="Note status"]';

function door<K extends keyof EditorStatusDoor>(page: Page, name: K, ...args: Parameters<EditorStatusDoor[K]>) {
  return page.evaluate(
    ([n, a]) => ((window as unknown as EditorStatusWindow).__ZELNO_EDITOR_STATUS__[n] as (...x: unknown[]) => unknown)(...a),
    [name, args] as const,
  ) as Promise<ReturnType<EditorStatusDoor[K]>>;
}

/** Waits until the status bar shows these counts. */
async function countsShow(page: Page, words: string, characters: string) {
  await page.waitForFunction(
    ([selector, w, c]) => {
      const counts = [...document.querySelectorAll(`${selector} .count`)].map((el) => el.textContent);
      return counts[0] === w && counts[1] === c;
    },
    [STATUS, words, characters] as const,
  );
}

const focusedLabel = (page: Page) => page.evaluate(() => document.activeElement?.getAttribute("aria-label") ?? document.activeElement?.textContent ?? null);

async function openGuide(page: Page) {
  await page.click(GUIDE_BUTTON);
  await page.waitForSelector(GUIDE);
  // The first button of the guide takes focus once it is open.
  await page.waitForFunction(() => document.activeElement?.getAttribute("aria-label") === "Close formatting guide");
}

describe("note status bar", () => {
  const browser = useBrowser();

  it("counts words and characters once typing pauses, singular and in the user's number format", async () => {
    const page = await browser.open(PAGE);
    await countsShow(page, "0 words", "0 characters");
    await page.click('textarea[aria-label="Body"]');
    await page.keyboard.type("a");
    await countsShow(page, "1 word", "1 character");
    await page.keyboard.type(" b’s self-made\n![[zelno-attachment:a1]]");
    await countsShow(page, "3 words", "15 characters");

    const many = "word ".repeat(1234);
    await door(page, "setNote", "note:b");
    await door(page, "setText", many);
    const [words, characters] = await page.evaluate(() => [new Intl.NumberFormat().format(1234), new Intl.NumberFormat().format(6170)]);
    await countsShow(page, `${words} words`, `${characters} characters`);
    expect(await page.locator(STATUS).getAttribute("aria-label")).toBe("Note status");
  });

  it("opens the guide, filters it, and Escape closes it and gives focus back to its button", async () => {
    const page = await browser.open(PAGE);
    await openGuide(page);
    expect(await page.getAttribute(GUIDE_BUTTON, "aria-expanded")).toBe("true");
    expect(await page.textContent(`${GUIDE} h2`)).toBe("Formatting & shortcuts");
    expect(await page.textContent(`${GUIDE} .closing`)).toBe("Formatting applies to this note. F1 opens the full app guide.");

    const search = page.locator(`${GUIDE} input[aria-label="Find a keyboard shortcut"]`);
    expect(await search.getAttribute("placeholder")).toBe("Find a shortcut…");
    await search.fill("heading 3");
    expect(await page.locator(`${GUIDE} .entry .label`).allTextContents()).toEqual(["Heading 3"]);
    await search.fill("no such thing");
    expect(await page.textContent(`${GUIDE} .empty`)).toBe("No shortcuts match.");

    await page.keyboard.press("Escape");
    await page.waitForSelector(GUIDE, { state: "detached" });
    expect(await focusedLabel(page)).toBe("Formatting and keyboard shortcuts");
    expect(await page.getAttribute(GUIDE_BUTTON, "aria-expanded")).toBe("false");
  });

  it("keeps Tab inside the guide", async () => {
    const page = await browser.open(PAGE);
    await openGuide(page);
    await page.keyboard.press("Shift+Tab");
    const last = await page.evaluate(() => document.activeElement?.textContent?.trim());
    expect(last).toContain("Clear formatting");
    await page.keyboard.press("Tab");
    expect(await focusedLabel(page)).toBe("Close formatting guide");
  });

  it("sends a formatting entry to the editor as note-format and closes", async () => {
    const page = await browser.open(PAGE);
    await openGuide(page);
    await page.click(`${GUIDE} button.entry:has-text("Heading 2")`);
    await page.waitForSelector(GUIDE, { state: "detached" });
    expect(await door(page, "formats")).toEqual(["h2"]);
  });

  it("shows formatting entries as plain rows when no editor is there", async () => {
    const page = await browser.open(PAGE);
    await door(page, "setEditor", false);
    await openGuide(page);
    expect(await page.locator(`${GUIDE} button.entry`).count()).toBe(0);
    expect(await page.locator(`${GUIDE} .entry:has-text("Bold")`).count()).toBe(1);
  });

  it.each<[string, (page: Page) => Promise<unknown>]>([
    ["the close button", (page) => page.click('button[aria-label="Close formatting guide"]')],
    ["a press outside the status bar", (page) => page.click("button.outside")],
    ["the window event", (page) => page.evaluate(() => window.dispatchEvent(new Event("zelno-close-format-guide")))],
    ["another note", (page) => door(page, "setNote", "note:other")],
  ])("closes the guide on %s", async (_name, close) => {
    const page = await browser.open(PAGE);
    await openGuide(page);
    await close(page);
    await page.waitForSelector(GUIDE, { state: "detached" });
  });

  it.each(["light", "dark"] as const)("has no serious accessibility findings with the guide open (%s)", async (theme) => {
    const page = await browser.open(PAGE);
    await door(page, "theme", theme);
    await door(page, "setText", "Plant the beans.\n\n- [ ] water");
    await openGuide(page);
    expect(await seriousFindings(page)).toEqual([]);
  });
});
