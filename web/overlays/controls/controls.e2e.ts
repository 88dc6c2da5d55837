import { describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { useBrowser } from "../../../tests/harness/browser";
import type { OverlayBasicsWindow } from "../../../tests/harness/pages/overlay-basics/door";

const PAGE = "/__pages__/overlay-basics/";

const state = (page: Page) =>
  page.evaluate(() => {
    const group = document.querySelector('[role=radiogroup][aria-label="Plan view"]')!;
    const checked = [...group.querySelectorAll("[role=radio][aria-checked=true]")].map((el) => el.textContent?.trim());
    const tabbable = [...group.querySelectorAll("[role=radio]")].filter((el) => (el as HTMLElement).tabIndex === 0).map((el) => el.textContent?.trim());
    return { checked, focused: document.activeElement?.textContent?.trim(), tabbable };
  });

describe("segmented control", () => {
  const browser = useBrowser();

  it("moves the choice with arrows (round the ends), Home and End, and focus follows", async () => {
    const page = await browser.open(PAGE);
    const cases: Array<[string, string]> = [
      ["ArrowRight", "Month"],
      ["ArrowDown", "Month"],
      ["ArrowLeft", "Day"],
      ["ArrowUp", "Day"],
      ["Home", "Day"],
      ["End", "Month"],
      ["ArrowRight ArrowRight", "Day"],
      ["ArrowLeft ArrowLeft", "Month"],
    ];
    for (const [keys, expected] of cases) {
      await page.getByRole("radio", { name: "Week" }).click();
      for (const key of keys.split(" ")) await page.keyboard.press(key);
      await expect(state(page), `from Week, ${keys}`).resolves.toEqual({ checked: [expected], focused: expected, tabbable: [expected] });
      const last = await page.evaluate(() => (window as unknown as OverlayBasicsWindow).__OVERLAY_BASICS__.log().at(-1));
      expect(last, `from Week, ${keys}`).toBe(`view: ${expected.toLowerCase()}`);
    }
  });

  it("chooses by click, and Tab reaches only the chosen option", async () => {
    const page = await browser.open(PAGE);
    await page.getByRole("radiogroup", { name: "Plan view" }).getByRole("radio", { name: "Day" }).click();
    await expect(state(page)).resolves.toEqual({ checked: ["Day"], focused: "Day", tabbable: ["Day"] });
    await page.keyboard.press("Tab");
    await expect(page.evaluate(() => document.activeElement?.textContent?.trim())).resolves.toBe("List");
  });
});
