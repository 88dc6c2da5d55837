import { mkdirSync } from "node:fs";
import { describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { seriousFindings } from "../../../tests/harness/axe";
import { useBrowser } from "../../../tests/harness/browser";
import type { EditorDoor, EditorWindow } from "../../../tests/harness/pages/editor/door";

const PAGE = "/__pages__/editor/";
const menu = (label: string) => `div[role="menu"][aria-label="${label}"]`;
const MAIN = menu("Note context menu");
const TOASTS = ".toasts .toast";
const SHOTS = "/work/shots/issue15";
const mod = "Control";

function door<K extends keyof EditorDoor>(page: Page, name: K, ...args: Parameters<EditorDoor[K]>) {
  return page.evaluate(
    ([n, a]) => ((window as unknown as EditorWindow).__ZELNO_EDITOR__[n] as (...x: unknown[]) => unknown)(...a),
    [name, args] as const,
  ) as Promise<Awaited<ReturnType<EditorDoor[K]>>>;
}

const textIs = (page: Page, text: string) =>
  page.waitForFunction((t) => (window as unknown as EditorWindow).__ZELNO_EDITOR__.snapshot().doc === t, text);

const entries = (page: Page, selector: string) =>
  page.locator(`${selector} [role="menuitem"]`).evaluateAll((all) => all.map((e) => e.querySelector(".label")?.textContent ?? ""));

/** Opens the page on this text with `from`–`to` selected and the menu opened from the keyboard. */
async function menuOn(page: Page, text: string, from: number, to = from) {
  await door(page, "open", text);
  await door(page, "focus");
  await door(page, "select", from, to);
  await page.keyboard.press("Shift+F10");
  await page.waitForSelector(MAIN);
}

async function choose(page: Page, selector: string, label: string) {
  await page.click(`${selector} [role="menuitem"]:has(.label:text-is("${label}"))`);
}

const toastTexts = (page: Page) => page.locator(`${TOASTS} .text`).allTextContents();

describe("note context menu", () => {
  const browser = useBrowser();

  it("lists its entries in order, with reasons for those that cannot run", async () => {
    const page = await browser.open(PAGE);
    await menuOn(page, "alpha beta", 3);
    expect(await entries(page, MAIN)).toEqual(["Undo", "Redo", "Cut", "Copy", "Paste", "Delete selection", "Select all", "Link to note…", "Insert…", "Format…"]);
    const disabled = await page
      .locator(`${MAIN} [role="menuitem"][aria-disabled="true"]`)
      .evaluateAll((all) => all.map((e) => e.querySelector(".label")?.textContent));
    expect(disabled).toEqual(["Undo", "Redo", "Cut", "Copy", "Delete selection"]);
    await page.hover(`${MAIN} [role="menuitem"]:has(.label:text-is("Copy"))`);
    await page.waitForSelector('.hover-hint:not([hidden]):text("Select text first.")');

    await choose(page, MAIN, "Insert…");
    const insert = menu("Insert into note");
    await page.waitForSelector(insert);
    expect(await entries(page, insert)).toEqual([
      "Back",
      "Link to note…",
      "Web link…",
      "Checklist",
      "Bullet list",
      "Numbered list",
      "Quote",
      "Heading 2",
      "Table",
      "Divider",
      "Code block",
      "Current date",
      "Current time",
    ]);
    await choose(page, insert, "Back");
    await page.waitForSelector(MAIN);
    await choose(page, MAIN, "Format…");
    const format = menu("Format text");
    await page.waitForSelector(format);
    expect(await entries(page, format)).toEqual([
      "Back",
      "Bold",
      "Italic",
      "Plain paragraph",
      ...[1, 2, 3, 4, 5, 6].map((n) => `Heading ${n}`),
      "Bullet list",
      "Numbered list",
      "Checklist",
      "Quote",
      "Strikethrough",
      "Inline code",
      "Code block",
      "Clear formatting",
    ]);
  });

  it("formats from Format…, each change one undo step, and redo brings it back", async () => {
    const page = await browser.open(PAGE);
    const text = "alpha beta";
    await door(page, "open", text);
    await door(page, "focus");
    await door(page, "select", 6, 10);
    // A right-click inside the selection keeps it.
    const box = await page.evaluate(() => {
      const root = document.querySelector(".surface")!.shadowRoot as ShadowRoot & { getSelection(): Selection };
      const rect = root.getSelection().getRangeAt(0).getBoundingClientRect();
      return { x: rect.left + rect.width / 2, y: rect.top + rect.height / 2 };
    });
    await page.mouse.click(box.x, box.y, { button: "right" });
    await page.waitForSelector(MAIN);
    await choose(page, MAIN, "Format…");
    await choose(page, menu("Format text"), "Bold");
    await textIs(page, "alpha **beta**");
    expect((await door(page, "snapshot")).focused).toBe(true);

    await page.keyboard.press("Shift+F10");
    await choose(page, MAIN, "Format…");
    await choose(page, menu("Format text"), "Heading 3");
    await textIs(page, "### alpha **beta**");

    await page.keyboard.press(`${mod}+z`);
    await textIs(page, "alpha **beta**");
    await page.keyboard.press(`${mod}+z`);
    await textIs(page, text);
    await page.keyboard.press(`${mod}+Shift+z`);
    await textIs(page, "alpha **beta**");
  });

  it("refuses to change a note that changed since the menu opened", async () => {
    const page = await browser.open(PAGE);
    await menuOn(page, "alpha beta", 0, 5);
    await door(page, "show", { value: "alpha beta gamma" });
    await choose(page, MAIN, "Delete selection");
    await page.waitForSelector(`${TOASTS}:has-text("The note changed. Open the menu again.")`);
    expect((await door(page, "snapshot")).doc).toBe("alpha beta gamma");
  });

  it("links the selection to a note found by its search, the label escaped as the link form does", async () => {
    const page = await browser.open(PAGE);
    await menuOn(page, "see the [plan] now", 4, 14);
    await choose(page, MAIN, "Link to note…");
    const notes = menu("Link to note");
    await page.waitForSelector(notes);
    expect(await page.getAttribute(".menu-panel input.search", "placeholder")).toBe("Find a note…");
    // The note being edited is not offered; the folder path is the hint.
    expect(await entries(page, notes)).toEqual(["Back", "Budget", "Garden plan"]);
    expect(await page.locator(`${notes} [role="menuitem"]:has(.label:text-is("Budget")) .aside`).textContent()).toBe("Vault");
    await page.keyboard.type("gard");
    await page.keyboard.press("Enter");
    await textIs(page, "see [the \\[plan\\]](#/notes/garden-plan) now");
  });

  it("inserts a web link through the prompt and refuses an address links may not carry", async () => {
    const page = await browser.open(PAGE);
    await menuOn(page, "go there", 3, 8);
    await choose(page, MAIN, "Insert…");
    await choose(page, menu("Insert into note"), "Web link…");
    const prompt = page.locator('[role="dialog"]:has-text("Add link")');
    await prompt.waitFor();
    const field = prompt.locator('input[placeholder="https://…"]');
    expect(await prompt.locator("label", { hasText: "Link address" }).count()).toBe(1);
    await field.fill("javascript:alert(1)");
    await prompt.locator('button:has-text("Insert link")').click();
    await page.waitForSelector(`${TOASTS}.error:has-text("Use an https://, http://, mailto: or local #/ address.")`);
    expect((await door(page, "snapshot")).doc).toBe("go there");

    await page.keyboard.press("Shift+F10");
    await choose(page, MAIN, "Insert…");
    await choose(page, menu("Insert into note"), "Web link…");
    await prompt.waitFor();
    await field.fill("https://example.com");
    await page.keyboard.press("Enter");
    await textIs(page, "go [there](https://example.com)");
  });

  it("copies, cuts and pastes through the clipboard, line ends made LF", async () => {
    const page = await browser.open(PAGE);
    await page.context().grantPermissions(["clipboard-read", "clipboard-write"], { origin: "http://zelno.localhost" });
    await menuOn(page, "one two three", 4, 7);
    await choose(page, MAIN, "Copy");
    await page.waitForSelector(`${TOASTS}:has-text("Copied text")`);
    expect(await page.evaluate(() => navigator.clipboard.readText())).toBe("two");

    await page.keyboard.press("Shift+F10");
    await choose(page, MAIN, "Cut");
    await textIs(page, "one  three");

    await page.evaluate(() => navigator.clipboard.writeText("a\r\nb\rc"));
    await door(page, "select", 4);
    await page.keyboard.press("Shift+F10");
    await choose(page, MAIN, "Paste");
    await textIs(page, "one a\nb\nc three");
  });

  it("says so when the clipboard cannot be used", async () => {
    const page = await browser.open(PAGE);
    // Nothing granted, and writing refused too.
    await page.evaluate(() => {
      Object.defineProperty(navigator.clipboard, "writeText", { value: () => Promise.reject(new DOMException("denied", "NotAllowedError")) });
    });
    const cases: Array<[string, string]> = [
      ["Paste", "Clipboard access is unavailable. Use Ctrl/⌘+V to paste."],
      ["Copy", "Clipboard access is unavailable. Use Ctrl/⌘+C instead."],
      ["Cut", "Clipboard access is unavailable. Use Ctrl/⌘+X instead."],
    ];
    for (const [entry, message] of cases) {
      await menuOn(page, "one two", 0, 3);
      await choose(page, MAIN, entry);
      await page.waitForSelector(`${TOASTS}.error:has-text("${message}")`);
      expect((await door(page, "snapshot")).doc).toBe("one two");
    }
  });

  it("gives focus back to the editor when Escape closes it", async () => {
    const page = await browser.open(PAGE);
    await menuOn(page, "alpha beta", 2);
    await page.keyboard.press("Escape");
    await page.waitForSelector(MAIN, { state: "detached" });
    await page.waitForFunction(() => (window as unknown as EditorWindow).__ZELNO_EDITOR__.snapshot().focused);
    await page.keyboard.type("X");
    await textIs(page, "alXpha beta");
  });

  it("has no serious accessibility findings while open, light and dark", async () => {
    const page = await browser.open(PAGE);
    mkdirSync(SHOTS, { recursive: true });
    for (const theme of ["light", "dark"] as const) {
      await door(page, "theme", theme);
      await menuOn(page, "Plan the garden beds before spring.", 9, 15);
      expect(await seriousFindings(page)).toEqual([]);
      await page.screenshot({ path: `${SHOTS}/context-menu-${theme}.png`, clip: { x: 0, y: 0, width: 1100, height: 480 } });
      await choose(page, MAIN, "Format…");
      await page.waitForSelector(menu("Format text"));
      expect(await seriousFindings(page)).toEqual([]);
      await page.screenshot({ path: `${SHOTS}/context-format-${theme}.png`, clip: { x: 0, y: 0, width: 1100, height: 700 } });
      await page.keyboard.press("Escape");
      await page.waitForSelector(menu("Format text"), { state: "detached" });
    }
  });
});
