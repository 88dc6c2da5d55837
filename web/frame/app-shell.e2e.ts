import { describe, expect, it } from "vitest";
import { useBrowser } from "../../tests/harness/browser";

describe("app shell", () => {
  const browser = useBrowser();

  it("loads under the page policy with the fonts and the shell", async () => {
    const page = await browser.open("/");
    await expect(page.title()).resolves.toBe("Orlu Notes");
    await page.getByRole("heading", { name: "Orlu Notes" }).waitFor();
    const loaded = await page.evaluate(async () => {
      await document.fonts.ready;
      return [document.fonts.check('16px "Inter"'), document.fonts.check('700 16px "Montserrat"')];
    });
    expect(loaded).toEqual([true, true]);
  });
});
