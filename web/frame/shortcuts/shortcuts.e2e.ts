import { describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { useBrowser } from "../../../tests/harness/browser";
import type { ShortcutsDoor } from "../../../tests/harness/test-entry";

type Hooked = Window & { __ZELNO_SHORTCUTS__: ShortcutsDoor; ran: string[] };

/** Binds the combos in the real page; each records its own name when it runs. */
async function bindInPage(page: Page, combos: string[]) {
  await page.evaluate((list) => {
    const w = window as unknown as Hooked;
    w.ran = [];
    for (const combo of list) w.__ZELNO_SHORTCUTS__.bind(combo, () => void w.ran.push(combo));
    const field = document.createElement("input");
    field.setAttribute("aria-label", "Scratch");
    document.body.append(field);
  }, combos);
}

const ranInPage = (page: Page) => page.evaluate(() => (window as unknown as Hooked).ran);

describe("keyboard shortcuts in the page", () => {
  const browser = useBrowser();

  it("runs a bound key in the page but not while typing in a text field", async () => {
    const page = await browser.open("/");
    await page.getByRole("main", { name: "Notes" }).waitFor();
    await bindInPage(page, ["e", "mod+k", "g t"]);

    await page.keyboard.press("e");
    await page.keyboard.press("g");
    await page.keyboard.press("t");
    expect(await ranInPage(page)).toEqual(["e", "g t"]);

    const field = page.getByLabel("Scratch");
    await field.focus();
    await page.keyboard.type("egt");
    await page.keyboard.press("Control+k");
    await expect(field.inputValue()).resolves.toBe("egt");
    expect(await ranInPage(page)).toEqual(["e", "g t", "mod+k"]);
  });

  it("types AltGr characters instead of running Ctrl+Alt bindings", async () => {
    const page = await browser.open("/");
    await page.getByRole("main", { name: "Notes" }).waitFor();
    await bindInPage(page, ["mod+alt+backslash", "¤"]);

    // AltGr on the Slovenian ž key, where US keyboards have \: Ctrl and Alt held, with the
    // AltGraph state, typing ¤ into a text field.
    const prevented = await page.evaluate(() => {
      const event = new KeyboardEvent("keydown", {
        key: "¤",
        code: "Backslash",
        ctrlKey: true,
        altKey: true,
        modifierAltGraph: true,
        bubbles: true,
        cancelable: true,
      });
      document.querySelector<HTMLInputElement>("input")?.dispatchEvent(event);
      return event.defaultPrevented;
    });
    expect(prevented).toBe(false);
    expect(await ranInPage(page)).toEqual([]);

    await page.keyboard.press("Control+Alt+Backslash");
    expect(await ranInPage(page)).toEqual(["mod+alt+backslash"]);
  });
});
