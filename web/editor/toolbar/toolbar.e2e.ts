import { mkdirSync } from "node:fs";
import { describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { seriousFindings } from "../../../tests/harness/axe";
import { useBrowser } from "../../../tests/harness/browser";
import type { EditorDoor, EditorWindow } from "../../../tests/harness/pages/editor/door";

const PAGE = "/__pages__/editor/";
const TOOLBAR = 'div[role="toolbar"][aria-label="Text formatting"]';
const MENU = 'div[role="menu"][aria-label="More formatting"]';
const FORM = 'div[role="dialog"][aria-label="Add link"]';
const FIELD = `${FORM} input`;
const SHOTS = "/work/shots/issue15";

function door<K extends keyof EditorDoor>(page: Page, name: K, ...args: Parameters<EditorDoor[K]>) {
  return page.evaluate(
    ([n, a]) => ((window as unknown as EditorWindow).__ZELNO_EDITOR__[n] as (...x: unknown[]) => unknown)(...a),
    [name, args] as const,
  ) as Promise<Awaited<ReturnType<EditorDoor[K]>>>;
}

/** Opens the page on this text with `from`–`to` selected in the focused editor. */
async function editing(page: Page, text: string, from: number, to: number) {
  await door(page, "open", text);
  await door(page, "focus");
  await door(page, "select", from, to);
  await page.waitForSelector(TOOLBAR);
}

/** Waits until the editor holds this text. */
const textIs = (page: Page, text: string) =>
  page.waitForFunction((t) => (window as unknown as EditorWindow).__ZELNO_EDITOR__.snapshot().doc === t, text);

const snapshot = (page: Page) => door(page, "snapshot");
const pressed = (page: Page, label: string) => page.getAttribute(`${TOOLBAR} button[aria-label="${label}"]`, "aria-pressed");
const focusedText = (page: Page) => page.evaluate(() => document.activeElement?.textContent?.trim() ?? null);
const mod = "Control";

describe("formatting toolbar", () => {
  const browser = useBrowser();

  it("shows its twelve buttons over a selection, formats without taking focus, and each change is one undo step", async () => {
    const page = await browser.open(PAGE);
    await editing(page, "alpha beta", 6, 10);
    const buttons = page.locator(`${TOOLBAR} button`);
    expect(await buttons.evaluateAll((all) => all.map((b) => [b.getAttribute("data-glyph") ?? "…", b.getAttribute("aria-label")]))).toEqual([
      ["B", "Bold"],
      ["I", "Italic"],
      ["P", "Plain paragraph"],
      ...[1, 2, 3, 4, 5, 6].map((n) => [`H${n}`, `Heading ${n}`]),
      ["•", "Bullet list"],
      ["☑", "Checklist"],
      ["…", "More formatting"],
    ]);
    expect([await pressed(page, "Bold"), await pressed(page, "Plain paragraph"), await pressed(page, "Heading 2")]).toEqual(["false", "true", "false"]);

    await page.click(`${TOOLBAR} button[aria-label="Bold"]`);
    await textIs(page, "alpha **beta**");
    expect(await pressed(page, "Bold")).toBe("true");
    await page.click(`${TOOLBAR} button[aria-label="Heading 2"]`);
    await textIs(page, "## alpha **beta**");
    expect(await pressed(page, "Heading 2")).toBe("true");
    expect(await pressed(page, "Plain paragraph")).toBe("false");
    expect((await snapshot(page)).focused).toBe(true);

    // A format key after two toolbar presses: three steps back, one at a time, and forward again.
    await door(page, "select", 11, 15);
    await page.keyboard.press(`${mod}+i`);
    await textIs(page, "## alpha ***beta***");
    for (const earlier of ["## alpha **beta**", "alpha **beta**", "alpha beta"]) {
      await page.keyboard.press(`${mod}+z`);
      await textIs(page, earlier);
    }
    await page.keyboard.press(`${mod}+Shift+z`);
    await textIs(page, "alpha **beta**");
  });

  it("hides for an empty selection and when the editor loses focus", async () => {
    const page = await browser.open(PAGE);
    await editing(page, "alpha beta", 0, 5);
    await door(page, "select", 3);
    await page.waitForSelector(TOOLBAR, { state: "detached" });
    await door(page, "select", 0, 5);
    await page.waitForSelector(TOOLBAR);
    await page.mouse.click(5, 700);
    await page.waitForSelector(TOOLBAR, { state: "detached" });
    expect((await snapshot(page)).focused).toBe(false);
  });

  it("floats 8 px above the selection, centred on it, and moves with the pane's scrolling", async () => {
    const page = await browser.open(PAGE);
    const text = `${"line\n".repeat(30)}pick these words here\n${"line\n".repeat(60)}`;
    const from = text.indexOf("these");
    await door(page, "open", text);
    await page.evaluate(() => (document.getElementById("page") as HTMLElement).scrollTo(0, 300));
    await door(page, "focus");
    await door(page, "select", from, from + "these words".length);
    await page.waitForSelector(TOOLBAR);
    const place = async () => {
      const box = (await page.locator(TOOLBAR).boundingBox())!;
      const words = await page.evaluate(() => {
        const root = document.querySelector(".surface")!.shadowRoot!;
        const selection = (root as ShadowRoot & { getSelection(): Selection }).getSelection();
        const rect = selection.getRangeAt(0).getBoundingClientRect();
        return { top: rect.top, centre: rect.left + rect.width / 2 };
      });
      return { box, words };
    };
    const first = await place();
    expect([first.box.width, first.box.height]).toEqual([408, 40]);
    expect(Math.abs(first.box.y + first.box.height + 8 - first.words.top)).toBeLessThan(3);
    expect(Math.abs(first.box.x + first.box.width / 2 - first.words.centre)).toBeLessThan(4);

    await page.evaluate(() => (document.getElementById("page") as HTMLElement).scrollBy(0, 40));
    await page.waitForFunction(
      ([selector, top]) => Math.abs(document.querySelector(selector)!.getBoundingClientRect().top - (top - 40)) < 1,
      [TOOLBAR, first.box.y] as const,
    );
  });

  it("opens More formatting with arrows that wrap, Home and End, and Escape back to the editor", async () => {
    const page = await browser.open(PAGE);
    await editing(page, "alpha beta", 6, 10);
    await page.click(`${TOOLBAR} button[aria-label="More formatting"]`);
    await page.waitForSelector(MENU);
    expect(await page.locator(`${MENU} [role="menuitem"]`).evaluateAll((all) => all.map((e) => e.textContent?.replace(/\s+/g, " ").trim()))).toEqual([
      "1. Numbered list",
      "“ Quote",
      "S̶ Strikethrough",
      "</> Inline code",
      "</> Code block",
      "↗ Link",
      "— Divider",
      "▦ Table",
      "Tx Clear formatting",
    ]);
    await page.waitForFunction(() => document.activeElement?.textContent?.includes("Numbered list"));
    const steps: Array<[string, string]> = [
      ["ArrowUp", "Tx Clear formatting"],
      ["ArrowDown", "1. Numbered list"],
      ["End", "Tx Clear formatting"],
      ["Home", "1. Numbered list"],
      ["ArrowDown", "“ Quote"],
    ];
    for (const [key, entry] of steps) {
      await page.keyboard.press(key);
      expect((await focusedText(page))?.replace(/\s+/g, " ")).toBe(entry);
    }
    await page.keyboard.press("Escape");
    await page.waitForSelector(MENU, { state: "detached" });
    expect((await snapshot(page)).focused).toBe(true);

    await page.click(`${TOOLBAR} button[aria-label="More formatting"]`);
    await page.waitForFunction(() => document.activeElement?.textContent?.includes("Numbered list"));
    await page.keyboard.press("ArrowDown");
    await page.keyboard.press("ArrowDown");
    await page.keyboard.press("Enter");
    await textIs(page, "alpha ~~beta~~");
    expect((await snapshot(page)).focused).toBe(true);
  });

  it("adds a link, refuses an address links may not carry and keeps the form open, Cancel goes back to the menu", async () => {
    const page = await browser.open(PAGE);
    await editing(page, "see the [plan] here", 4, 14);
    await page.click(`${TOOLBAR} button[aria-label="More formatting"]`);
    await page.click(`${MENU} [role="menuitem"]:has-text("Link")`);
    await page.waitForSelector(FORM);
    await page.waitForFunction((selector) => document.activeElement === document.querySelector(selector), FIELD);
    expect(await page.getAttribute(FIELD, "placeholder")).toBe("https://…");
    expect(await page.locator(`${FORM} label`).textContent()).toContain("Link address");

    await page.keyboard.type("ftp://example.com/file");
    await page.click(`${FORM} button:has-text("Add link")`);
    expect(await page.locator(`${FORM} [role="alert"]`).textContent()).toBe("Use an https://, http://, mailto: or local #/ address.");
    expect(await page.isVisible(FORM)).toBe(true);

    await page.click(`${FORM} button:has-text("Cancel")`);
    await page.waitForSelector(MENU);
    await page.waitForFunction(() => document.activeElement?.textContent?.includes("Link"));
    await page.keyboard.press("Enter");
    await page.waitForSelector(FORM);
    await page.fill(FIELD, "https://example.com/a plan");
    await page.keyboard.press("Enter");
    await textIs(page, "see [the \\[plan\\]](https://example.com/a%20plan) here");
    await page.waitForSelector(FORM, { state: "detached" });
    expect((await snapshot(page)).focused).toBe(true);
  });

  it("edits a whole link when the selection is in one: the form comes filled with its address", async () => {
    const page = await browser.open(PAGE);
    const text = "read [the plan](https://old.example/p) now";
    await editing(page, text, text.indexOf("plan"), text.indexOf("plan") + 2);
    await page.keyboard.press(`${mod}+Shift+k`);
    await page.waitForSelector(FORM);
    await page.waitForFunction((selector) => document.activeElement === document.querySelector(selector), FIELD);
    expect(await page.inputValue(FIELD)).toBe("https://old.example/p");
    await page.fill(FIELD, "https://new.example/p");
    await page.keyboard.press("Enter");
    await textIs(page, "read [the plan](https://new.example/p) now");
  });

  it("closes the menu and the form on a press outside the editor", async () => {
    const page = await browser.open(PAGE);
    await editing(page, "alpha beta", 6, 10);
    await page.keyboard.press(`${mod}+Shift+k`);
    await page.waitForSelector(FORM);
    await page.mouse.click(5, 700);
    await page.waitForSelector(FORM, { state: "detached" });
    expect((await snapshot(page)).doc).toBe("alpha beta");
  });

  it("has no serious accessibility findings with the toolbar, its menu and its form open, light and dark", async () => {
    const page = await browser.open(PAGE);
    mkdirSync(SHOTS, { recursive: true });
    for (const theme of ["light", "dark"] as const) {
      await door(page, "theme", theme);
      await editing(page, "Plan the **garden** beds before spring.\n\nSecond paragraph.", 9, 19);
      expect(await seriousFindings(page)).toEqual([]);
      await page.screenshot({ path: `${SHOTS}/toolbar-${theme}.png`, clip: { x: 0, y: 0, width: 1100, height: 300 } });

      await page.click(`${TOOLBAR} button[aria-label="More formatting"]`);
      await page.waitForFunction(() => document.activeElement?.textContent?.includes("Numbered list"));
      expect(await seriousFindings(page)).toEqual([]);
      await page.screenshot({ path: `${SHOTS}/toolbar-more-${theme}.png`, clip: { x: 0, y: 0, width: 1100, height: 480 } });

      await page.click(`${MENU} [role="menuitem"]:has-text("Link")`);
      await page.waitForSelector(FORM);
      await page.keyboard.type("ftp://nope");
      await page.keyboard.press("Enter");
      await page.waitForSelector(`${FORM} [role="alert"]`);
      expect(await seriousFindings(page)).toEqual([]);
      await page.screenshot({ path: `${SHOTS}/toolbar-link-form-${theme}.png`, clip: { x: 0, y: 0, width: 1100, height: 400 } });
      await page.keyboard.press("Escape");
      await page.waitForSelector(FORM, { state: "detached" });
    }
  });
});
