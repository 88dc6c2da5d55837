import { describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { seriousFindings } from "../../tests/harness/axe";
import { useBrowser } from "../../tests/harness/browser";
import type { QuickAddWindow } from "../../tests/harness/pages/quick-add/door";

// Saturday 14 March 2026, 10:00; Home is a place tagged `home`, Ana Novak's handle is `ana`.
const PAGE = "/__pages__/quick-add/";
const EXAMPLE = "Call Alex #home fri 17:00 remind 1h";

const door = (page: Page) => ({
  created: () => page.evaluate(() => (window as unknown as QuickAddWindow).__QUICK_ADD__.created()),
  added: () => page.evaluate(() => (window as unknown as QuickAddWindow).__QUICK_ADD__.added()),
  theme: (name: "light" | "dark") => page.evaluate((n) => (window as unknown as QuickAddWindow).__QUICK_ADD__.theme(n), name),
});

const field = (page: Page) => page.getByRole("textbox", { name: "Add a todo…" });
const labels = (page: Page) => page.locator(".quick-add .line .label").allInnerTexts();
const marks = (page: Page) => page.locator(".quick-add .mirror .mark").evaluateAll((els) => els.map((el) => `${el.getAttribute("data-mark")}:${el.textContent}`));
const toasts = (page: Page) => page.locator(".toast").allInnerTexts();
const inputFocused = (page: Page) => page.evaluate(() => document.activeElement?.id === "quick-add");

describe("the quick-add line", () => {
  const browser = useBrowser();

  async function open(query = ""): Promise<Page> {
    const page = await browser.open(`${PAGE}${query}`);
    await field(page).waitFor();
    return page;
  }

  it("shows what a line says, and Enter adds the todo, clears the line and toasts", async () => {
    const page = await open();
    await field(page).click();
    expect(await page.locator(".quick-add .hint").innerText()).toBe("Try: Call Alex #home fri 17:00 remind 1h");

    await field(page).fill(EXAMPLE);
    await expect.poll(() => labels(page)).toEqual(["Home", "Fri 20. 3. 17:00", "30 min", "Remind 16:00"]);
    expect(await marks(page)).toEqual(["context:#home", "day:fri", "time:17:00", "reminder:remind 1h"]);
    expect(await page.getByRole("button", { name: "Fri 20. 3. 17:00. Remove from the parse" }).count()).toBe(1);
    // The implied length is shown but cannot be taken away.
    expect(await page.getByRole("button", { name: /^30 min/ }).count()).toBe(0);

    await page.keyboard.press("Enter");
    await expect.poll(() => field(page).inputValue()).toBe("");
    const [todo] = await door(page).created();
    expect(todo).toMatchObject({ title: "Call Alex", type: "item" });
    expect(await door(page).added()).toEqual([todo!.id]);
    await expect.poll(() => toasts(page)).toEqual([expect.stringContaining("Added Call Alex · Home · Fri 20. 3. 17:00 · reminder 16:00")]);
    expect(await inputFocused(page)).toBe(true);
  });

  it("loads its grammar on first use, parses nothing before, and Enter waits for it", async () => {
    const page = await open();
    let release!: () => Promise<void>;
    const asked = new Promise<void>((resolve) => {
      void page.route(/quick-grammar-[^/]*\.js$/, (route) => {
        release = () => route.continue();
        resolve();
      });
    });
    await field(page).fill(EXAMPLE);
    await asked;
    await page.keyboard.press("Enter");
    expect(await labels(page)).toEqual([]);
    expect(await marks(page)).toEqual([]);
    expect(await door(page).created()).toEqual([]);

    await release();
    await expect.poll(() => field(page).inputValue()).toBe("");
    expect((await door(page).created()).map((rec) => rec.title)).toEqual(["Call Alex"]);
  });

  it("un-reads a chip's words when the chip is clicked, quoting them in the line", async () => {
    const page = await open();
    await field(page).fill(EXAMPLE);
    await page.getByRole("button", { name: "Fri 20. 3. 17:00. Remove from the parse" }).click();
    await expect.poll(() => field(page).inputValue()).toBe('Call Alex #home "fri" 17:00 remind 1h');
    await expect.poll(() => labels(page)).toEqual(["Home", "Today 17:00", "30 min", "Remind 16:00"]);
    expect(await inputFocused(page)).toBe(true);
  });

  it("offers to link a named person, and Tab takes the offer", async () => {
    const page = await open();
    await field(page).fill("lunch with ana tomorrow");
    const offer = page.getByRole("button", { name: "Link @Ana?", exact: true });
    await offer.waitFor();
    expect(await marks(page)).toEqual(["suggestion:ana", "day:tomorrow"]);

    await page.keyboard.press("Tab");
    await expect.poll(() => field(page).inputValue()).toBe("lunch with @ana tomorrow");
    expect(await offer.count()).toBe(0);
    expect(await inputFocused(page)).toBe(true);
    // With nothing on offer, Tab leaves the line as usual.
    await page.keyboard.press("Tab");
    await expect.poll(() => inputFocused(page)).toBe(false);
  });

  it("makes a note of a line that starts with note:", async () => {
    const page = await open();
    await field(page).fill("note: Ideas for spring fri");
    await expect.poll(() => marks(page)).toEqual([]);
    await page.keyboard.press("Enter");
    await expect.poll(() => field(page).inputValue()).toBe("");
    expect((await door(page).created()).map((rec) => rec.title)).toEqual(["Ideas for spring fri"]);
    expect(await door(page).added()).toEqual([]);
  });

  it("clears with Escape, then lets go of the focus", async () => {
    const page = await open();
    await field(page).fill("buy milk");
    await page.keyboard.press("Escape");
    await expect.poll(() => field(page).inputValue()).toBe("");
    expect(await inputFocused(page)).toBe(true);
    await page.keyboard.press("Escape");
    await expect.poll(() => inputFocused(page)).toBe(false);
  });

  it("starts from its defaults until their chips are removed, and sends without them", async () => {
    const page = await open("?defaults");
    expect(await labels(page)).toEqual(["Today", "Home"]);
    await field(page).fill("buy milk fri");
    await expect.poll(() => labels(page)).toEqual(["Home", "Fri 20. 3."]);

    await field(page).fill("buy milk");
    await page.getByRole("button", { name: "Today, the default. Remove it" }).click();
    await expect.poll(() => labels(page)).toEqual(["Home"]);
    await field(page).press("Enter");
    await expect.poll(() => door(page).created()).toEqual([expect.objectContaining({ title: "buy milk" })]);
    const [todo] = await door(page).created();
    expect(todo!["task"]).not.toHaveProperty("day");
    expect(todo!["links"]).toMatchObject({ place: "place:home" });
    // A new line starts from every default again.
    await expect.poll(() => labels(page)).toEqual(["Today", "Home"]);
  });

  it("keeps its focused look while a press inside it lasts, and the mirror follows the scroll", async () => {
    const page = await open();
    await field(page).fill(`${"word ".repeat(30)}fri 17:00`);
    await page.keyboard.press("End");
    const scrolled = () =>
      page.evaluate(() => {
        const input = document.querySelector<HTMLInputElement>(".quick-add input")!;
        const text = document.querySelector<HTMLElement>(".quick-add .mirror-text")!;
        return { left: input.scrollLeft, transform: text.style.transform };
      });
    await expect.poll(async () => {
      const { left, transform } = await scrolled();
      return left > 0 && transform === `translateX(${-left}px)`;
    }).toBe(true);

    const dot = page.locator(".quick-add .line .dot").first();
    const box = (await dot.boundingBox())!;
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    await page.mouse.down();
    expect(await inputFocused(page)).toBe(false);
    expect(await page.locator(".quick-add.active").count()).toBe(1);
    await page.mouse.up();
    await expect.poll(() => page.locator(".quick-add.active").count()).toBe(0);
  });

  it.each(["light", "dark"] as const)("passes axe in the %s theme", async (theme) => {
    const page = await open("?defaults");
    await door(page).theme(theme);
    await field(page).fill("lunch with ana #acme #nope fri 17:00 remind 1h due mon every week");
    await page.getByRole("button", { name: /^Link @Ana\?/ }).waitFor();
    expect(await seriousFindings(page)).toEqual([]);
  });
});
