import { mkdirSync } from "node:fs";
import { describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { seriousFindings } from "../../../tests/harness/axe";
import { useBrowser } from "../../../tests/harness/browser";
import type { EditorDoor, EditorWindow } from "../../../tests/harness/pages/editor/door";

const PAGE = "/__pages__/editor/";
const LIST = 'div[role="listbox"][aria-label="Suggestions"]';
const ROWS = `${LIST} [role="option"]`;
const SHOTS = "/work/shots/issue15";

function door<K extends keyof EditorDoor>(page: Page, name: K, ...args: Parameters<EditorDoor[K]>) {
  return page.evaluate(
    ([n, a]) => ((window as unknown as EditorWindow).__ZELNO_EDITOR__[n] as (...x: unknown[]) => unknown)(...a),
    [name, args] as const,
  ) as Promise<Awaited<ReturnType<EditorDoor[K]>>>;
}

const textIs = (page: Page, text: string) =>
  page.waitForFunction((t) => (window as unknown as EditorWindow).__ZELNO_EDITOR__.snapshot().doc === t, text);

const rowLabels = (page: Page) => page.locator(`${ROWS} .label`).allTextContents();
const activeLabel = (page: Page) => page.locator(`${ROWS}[aria-selected="true"] .label`).textContent();

/** A fresh editor on this text, caret at its end, then `typed` typed. */
async function typing(page: Page, text: string, typed: string) {
  await door(page, "open", text);
  await door(page, "focus");
  await door(page, "select", text.length);
  await page.keyboard.type(typed);
}

describe("link suggestions", () => {
  const browser = useBrowser();

  it("offers notes for [[ and a creation row, and Enter links the note", async () => {
    const page = await browser.open(PAGE);
    await typing(page, "", "see [[Bud");
    await page.waitForSelector(LIST);
    expect(await rowLabels(page)).toEqual(["Budget", "Create note 'Bud'"]);
    expect(await page.locator(`${ROWS} .meta`).first().textContent()).toBe("Note");
    expect(await activeLabel(page)).toBe("Budget");
    await page.keyboard.press("Enter");
    await textIs(page, "see [[Budget]]");
    await page.waitForSelector(LIST, { state: "detached" });
    expect((await door(page, "snapshot")).focused).toBe(true);
  });

  it("moves with wrapping arrows, closes on Escape and when ]] ends the link", async () => {
    const page = await browser.open(PAGE);
    await typing(page, "", "[[");
    await page.waitForSelector(LIST);
    const labels = await rowLabels(page);
    await page.keyboard.press("ArrowUp");
    expect(await activeLabel(page)).toBe(labels.at(-1));
    await page.keyboard.press("ArrowDown");
    expect(await activeLabel(page)).toBe(labels[0]);
    await page.keyboard.press("Escape");
    await page.waitForSelector(LIST, { state: "detached" });
    expect((await door(page, "snapshot")).focused).toBe(true);

    await typing(page, "", "see [[x");
    await page.waitForSelector(LIST);
    await page.keyboard.type("]]");
    await page.waitForSelector(LIST, { state: "detached" });
  });

  it("accepts a row pressed with the pointer and keeps focus in the editor", async () => {
    const page = await browser.open(PAGE);
    await typing(page, "plan ", "[[gar");
    await page.waitForSelector(LIST);
    await page.click(`${ROWS}:has(.label:text-is("Garden plan"))`);
    await textIs(page, "plan [[Garden plan]]");
    expect((await door(page, "snapshot")).focused).toBe(true);
  });

  it("makes a person from an @ creation row and inserts the handle it got", async () => {
    const page = await browser.open(PAGE);
    await typing(page, "", "ask @maja");
    await page.waitForSelector(LIST);
    expect(await rowLabels(page)).toEqual(["Create person 'Maja'"]);
    await page.keyboard.press("Tab");
    await textIs(page, "ask @maja ");
    expect(await door(page, "page", "Maja")).toMatchObject({ type: "person" });
    await page.waitForSelector('.toasts .toast:has-text("Created Maja")');
  });

  it("sits under the caret, and above it when there is no room below", async () => {
    const page = await browser.open(PAGE);
    await typing(page, "", "[[");
    await page.waitForSelector(`${LIST}.placed`);
    const caret = async () =>
      page.evaluate(() => {
        const root = document.querySelector(".surface")!.shadowRoot as ShadowRoot & { getSelection(): Selection };
        return root.getSelection().getRangeAt(0).getBoundingClientRect().toJSON() as DOMRect;
      });
    const below = (await page.locator(LIST).boundingBox())!;
    const at = await caret();
    expect(below.y).toBeGreaterThanOrEqual(at.bottom);
    expect(below.y - at.bottom).toBeLessThan(8);

    await typing(page, "\n".repeat(40), "[[");
    await page.evaluate(() => {
      const pane = document.getElementById("page")!;
      pane.scrollTop = pane.scrollHeight;
    });
    await page.keyboard.type("B");
    await page.waitForFunction(
      (selector) => {
        const list = document.querySelector(selector);
        const root = document.querySelector(".surface")!.shadowRoot as ShadowRoot & { getSelection(): Selection };
        const caretTop = root.getSelection().getRangeAt(0).getBoundingClientRect().top;
        return !!list && list.classList.contains("placed") && list.getBoundingClientRect().bottom <= caretTop;
      },
      LIST,
    );
  });

  it("has no serious accessibility findings while open, light and dark", async () => {
    const page = await browser.open(PAGE);
    mkdirSync(SHOTS, { recursive: true });
    for (const theme of ["light", "dark"] as const) {
      await door(page, "theme", theme);
      await typing(page, "Next steps with ", "@a");
      await page.waitForSelector(`${LIST}.placed`);
      expect(await seriousFindings(page)).toEqual([]);
      await page.screenshot({ path: `${SHOTS}/suggestions-people-${theme}.png`, clip: { x: 0, y: 0, width: 1100, height: 320 } });
      await typing(page, "Read ", "[[");
      await page.waitForSelector(`${LIST}.placed`);
      expect(await seriousFindings(page)).toEqual([]);
      await page.screenshot({ path: `${SHOTS}/suggestions-notes-${theme}.png`, clip: { x: 0, y: 0, width: 1100, height: 320 } });
    }
  });
});
