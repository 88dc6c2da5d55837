import { describe, expect, it } from "vitest";
import { APP_ORIGIN, useBrowser } from "../../tests/harness/browser";

describe("the page", () => {
  const browser = useBrowser();

  it("loads under the page policy from the app origin alone, with both typefaces", async () => {
    const page = await browser.open("/");
    const requests: string[] = [];
    page.on("request", (request) => requests.push(request.url()));
    await page.reload();
    await expect(page.title()).resolves.toBe("Orlu Notes");
    await page.getByRole("main", { name: "Notes" }).waitFor();
    const loaded = await page.evaluate(async () => {
      await document.fonts.ready;
      return [...document.fonts]
        .filter((face) => face.status === "loaded")
        .map((face) => `${face.family.replaceAll('"', "")} ${face.weight}`)
        .sort();
    });
    expect(loaded).toEqual(expect.arrayContaining(["Inter 400", "Montserrat 700"]));
    expect(requests.length).toBeGreaterThan(0);
    expect(requests.filter((url) => !url.startsWith(`${APP_ORIGIN}/`) && !url.startsWith("data:"))).toEqual([]);
  });
});
