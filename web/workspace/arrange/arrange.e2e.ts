import { describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { seriousFindings } from "../../../tests/harness/axe";
import { useBrowser } from "../../../tests/harness/browser";
import type { ArrangeSeen, ArrangeWindow } from "../../../tests/harness/pages/arrange/door";

// The Inbox (titled Vault) holds Projects (open: Garden with Raised beds, Fix the roof, Budget), Reading
// (closed: Novel notes), Shopping list and Loose ideas; the folder page lists Projects.
const PAGE = "/__pages__/arrange/";
const INBOX = "folder:notes-inbox";
const PROJECTS = "folder:projects";
const READING = "folder:reading";
const GARDEN = "folder:garden";
const RETURN = "Release to return · Escape cancels";

type Point = { x: number; y: number };
const order = (page: Page, folder: string) => page.evaluate((f) => (window as unknown as ArrangeWindow).__ARRANGE__.order(f), folder);
const parent = (page: Page, id: string) => page.evaluate((i) => (window as unknown as ArrangeWindow).__ARRANGE__.parent(i), id);
const seen = (page: Page): Promise<ArrangeSeen> => page.evaluate(() => (window as unknown as ArrangeWindow).__ARRANGE__.drag());
const clicks = (page: Page) => page.evaluate(() => (window as unknown as ArrangeWindow).__ARRANGE__.clicks());
const toastTexts = (page: Page) => page.locator(".toast .text").allTextContents();

const treeRow = (id: string) => `.tree [data-tree-id="${id}"]`;
const pageRow = (id: string) => `.contents [data-tree-id="${id}"]`;

async function dragIs(page: Page, expected: Partial<ArrangeSeen>) {
  await expect.poll(() => seen(page)).toMatchObject(expected);
}

/** A point in the row: `share` of its height down, `x` px from its left. */
async function within(page: Page, selector: string, share: number, x = 120): Promise<Point> {
  const box = (await page.locator(selector).boundingBox())!;
  return { x: box.x + x, y: box.y + box.height * share };
}

/** Presses the row's name and moves past the 6 px that start the drag, holding the button. */
async function pickUp(page: Page, selector: string): Promise<Point> {
  const from = await within(page, selector, 0.5);
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move(from.x + 4, from.y + 8, { steps: 3 });
  await dragIs(page, { phase: "live" });
  return from;
}

async function moveTo(page: Page, to: Point) {
  await page.mouse.move(to.x, to.y, { steps: 6 });
}

/**
 * Moves to the row coming up from the empty space below the tree's rows. Going down instead,
 * the slot opened before a row pushes it down and the pointer stays over the slot.
 */
async function upTo(page: Page, selector: string, share: number) {
  const tree = (await page.locator(".scroller").boundingBox())!;
  await moveTo(page, { x: tree.x + 120, y: tree.y + tree.height - 10 });
  await dragIs(page, { label: "Inside Vault" });
  await moveTo(page, await within(page, selector, share));
}

/** Everything the polite live region says from now on, in order. */
async function listen(page: Page): Promise<() => Promise<string[]>> {
  await page.evaluate(() => {
    const said: string[] = [];
    (window as unknown as { __said: string[] }).__said = said;
    const region = document.querySelector("[data-live-region]")!;
    new MutationObserver(() => said.push(region.textContent ?? "")).observe(region, { childList: true, characterData: true, subtree: true });
  });
  return () => page.evaluate(() => [...(window as unknown as { __said: string[] }).__said]);
}

describe("drag to arrange", () => {
  const browser = useBrowser();

  async function open(query = ""): Promise<Page> {
    const page = await browser.open(`${PAGE}${query}`);
    await page.locator(treeRow("item:shopping")).waitFor();
    return page;
  }

  it("places a note between two rows where the slot shows, and into a closed folder, saying each place", async () => {
    const page = await open();
    const said = await listen(page);
    await pickUp(page, treeRow("item:budget"));
    await moveTo(page, await within(page, treeRow("item:roof"), 0.3));
    await dragIs(page, { label: "Before Fix the roof · Vault › Projects", refused: false, location: { folder: PROJECTS, before: "item:roof" } });
    // The slot stands where the roof note was, and the roof note made room below it.
    const slotBottom = async () => {
      const slot = (await page.locator('[data-drag-layer="slot"]').boundingBox())!;
      const roof = (await page.locator(treeRow("item:roof")).boundingBox())!;
      return Math.abs(slot.y + slot.height - roof.y) <= 1;
    };
    await expect.poll(slotBottom).toBe(true);
    await expect(page.locator('[data-drag-layer="slot"]').textContent()).resolves.toContain("Budget");
    await expect(page.locator(`${treeRow("item:budget")}[data-drag-source]`).count()).resolves.toBe(1);
    await page.mouse.up();
    await expect.poll(() => order(page, PROJECTS)).toEqual([GARDEN, "item:budget", "item:roof"]);
    await page.locator(`${treeRow("item:budget")}[data-drag-dropped]`).waitFor();
    expect(await toastTexts(page)).toEqual(["Reorganized Budget"]);
    const words = await said();
    expect([words[0], words.at(-1)]).toEqual(["Picked up Budget. Drag to place; Escape cancels.", "Item placed."]);
    expect(words).toContain("Before Fix the roof · Vault › Projects");
    expect(await page.locator(".tree [data-drag-row], .tree [style*=translate]").count()).toBe(0);

    await pickUp(page, treeRow("item:shopping"));
    await moveTo(page, await within(page, treeRow(READING), 0.5));
    await dragIs(page, { label: "Inside Vault › Reading", location: { folder: READING, where: "inside" } });
    await expect(page.locator(`${treeRow(READING)}[data-drag-into]`).count()).resolves.toBe(1);
    await page.mouse.up();
    await expect.poll(() => parent(page, "item:shopping")).toBe(READING);
    // The folder it went into opens to show it.
    await page.locator(treeRow("item:shopping")).waitFor();
    expect(await page.evaluate((f) => (window as unknown as ArrangeWindow).__ARRANGE__.expanded(f), READING)).toBe(true);
    expect(await clicks(page)).toEqual([]);
  });

  it("opens a closed folder the pointer rests inside", async () => {
    const page = await open();
    await pickUp(page, treeRow("item:ideas"));
    await moveTo(page, await within(page, treeRow(READING), 0.5));
    await page.locator(treeRow("item:novel")).waitFor();
    await upTo(page, treeRow("item:novel"), 0.7);
    await dragIs(page, { label: "After Novel notes · Vault › Reading" });
    await page.mouse.up();
    await expect.poll(() => order(page, READING)).toEqual(["item:novel", "item:ideas"]);
  });

  it.each([
    ["Escape", async (page: Page) => page.keyboard.press("Escape")],
    ["the window losing focus", async (page: Page) => page.evaluate(() => window.dispatchEvent(new Event("blur")))],
  ])("%s returns the row and changes nothing", async (_case, stop) => {
    const page = await open();
    const said = await listen(page);
    await pickUp(page, treeRow("item:budget"));
    await upTo(page, treeRow("item:roof"), 0.3);
    await dragIs(page, { label: "Before Fix the roof · Vault › Projects" });
    await stop(page);
    await dragIs(page, { phase: "idle" });
    await page.mouse.up();
    expect(await order(page, PROJECTS)).toEqual([GARDEN, "item:roof", "item:budget"]);
    await expect.poll(said).toContain("Returned to original position.");
    expect(await clicks(page)).toEqual([]);
    expect(await page.locator("[data-drag-row]").count()).toBe(0);
  });

  it("a release over the editor beside the list moves nothing and says so before", async () => {
    const page = await open();
    await pickUp(page, treeRow("item:shopping"));
    await moveTo(page, await within(page, ".editor", 0.5));
    await dragIs(page, { label: RETURN, refused: true, line: null });
    await page.mouse.up();
    await dragIs(page, { phase: "idle" });
    expect(await parent(page, "item:shopping")).toBe(INBOX);
    expect(await order(page, INBOX)).toEqual([PROJECTS, READING, "item:shopping", "item:ideas"]);
    expect(await toastTexts(page)).toEqual([]);
  });

  it("never lets a folder go into its own subfolder", async () => {
    const page = await open();
    await pickUp(page, treeRow(PROJECTS));
    // The folder's own rows travel with it.
    await expect(page.locator(`${treeRow(GARDEN)}[data-drag-hidden]`).count()).resolves.toBe(1);
    for (const share of [0.2, 0.5, 0.8]) {
      await moveTo(page, await within(page, treeRow(GARDEN), share));
      await dragIs(page, { label: RETURN, refused: true });
    }
    await page.mouse.up();
    await dragIs(page, { phase: "idle" });
    expect(await parent(page, PROJECTS)).toBe(INBOX);
    expect(await parent(page, GARDEN)).toBe(PROJECTS);
  });

  it("arranges a folder page's measured rows, empty space below them meaning the page's folder", async () => {
    const page = await open();
    await pickUp(page, pageRow("item:budget"));
    await moveTo(page, await within(page, pageRow(GARDEN), 0.5));
    await dragIs(page, { label: "Inside Vault › Projects › Garden" });
    await moveTo(page, await within(page, pageRow(GARDEN), 0.1));
    await dragIs(page, { label: "Before Garden · Vault › Projects" });
    await page.mouse.up();
    await expect.poll(() => order(page, PROJECTS)).toEqual(["item:budget", GARDEN, "item:roof"]);

    await pickUp(page, pageRow("item:budget"));
    const list = (await page.locator(".contents").boundingBox())!;
    await moveTo(page, { x: list.x + 100, y: list.y + list.height + 60 });
    await dragIs(page, { label: "Inside Vault › Projects" });
    await page.mouse.up();
    await expect.poll(() => order(page, PROJECTS)).toEqual([GARDEN, "item:roof", "item:budget"]);
  });

  it("scrolls a long list while the pointer rests at its bottom edge, and drops far down", async () => {
    const page = await open("?rows=400");
    await page.locator(`${treeRow("folder:pile")} .chevron`).click();
    await page.locator(treeRow("item:pile-00000")).waitFor();
    const scroller = (await page.locator(".scroller").boundingBox())!;
    await pickUp(page, treeRow("item:shopping"));
    await moveTo(page, { x: scroller.x + 120, y: scroller.y + scroller.height - 4 });
    // Rows far below come into view and are placed from their computed boxes.
    await page.locator(treeRow("item:pile-00060")).waitFor();
    await moveTo(page, { x: scroller.x + 120, y: scroller.y + scroller.height / 2 });
    await expect.poll(async () => (await seen(page)).label).toMatch(/^(Before|After) Pile note \d+ · Vault › Pile$/);
    await page.mouse.up();
    await expect.poll(() => parent(page, "item:shopping")).toBe("folder:pile");
    const at = (await order(page, "folder:pile")).indexOf("item:shopping");
    expect(at).toBeGreaterThan(40);
  });

  it("lets a plain click, and a held press let go where it was, through, and swallows the one a drag ends with", async () => {
    const page = await open();
    const from = await within(page, treeRow("item:roof"), 0.5);
    await page.mouse.click(from.x, from.y);
    expect(await clicks(page)).toEqual(["item:roof"]);

    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await dragIs(page, { phase: "live", label: "Drag to place · Escape cancels" });
    await page.mouse.move(from.x + 3, from.y + 2);
    await page.mouse.up();
    await dragIs(page, { phase: "idle" });
    await expect.poll(() => clicks(page)).toEqual(["item:roof", "item:roof"]);

    await pickUp(page, treeRow("item:roof"));
    await upTo(page, treeRow("item:budget"), 0.7);
    await dragIs(page, { label: "After Budget · Vault › Projects" });
    await page.mouse.up();
    await expect.poll(() => order(page, PROJECTS)).toEqual([GARDEN, "item:budget", "item:roof"]);
    expect(await clicks(page)).toEqual(["item:roof", "item:roof"]);
  });

  it("starts nothing from a locked folder, a chevron or while dragging is off", async () => {
    const page = await open();
    const locked = await within(page, treeRow(INBOX), 0.5);
    const chevron = await within(page, `${treeRow(READING)} .chevron`, 0.5, 8);
    for (const from of [locked, chevron]) {
      await page.mouse.move(from.x, from.y);
      await page.mouse.down();
      await page.mouse.move(from.x + 4, from.y + 30, { steps: 4 });
      await page.mouse.up();
      expect((await seen(page)).phase).toBe("idle");
    }
    await page.evaluate(() => (window as unknown as ArrangeWindow).__ARRANGE__.setEnabled(false));
    const roof = await within(page, treeRow("item:shopping"), 0.5);
    await page.mouse.move(roof.x, roof.y);
    await page.mouse.down();
    await page.mouse.move(roof.x + 4, roof.y + 30, { steps: 4 });
    expect((await seen(page)).phase).toBe("idle");
    await page.mouse.up();
  });

  it("has no serious accessibility findings mid-drag, light or dark", async () => {
    const page = await open();
    for (const theme of ["light", "dark"] as const) {
      await page.evaluate((name) => (window as unknown as ArrangeWindow).__ARRANGE__.theme(name), theme);
      await pickUp(page, treeRow("item:budget"));
      await moveTo(page, await within(page, treeRow("item:roof"), 0.3));
      await dragIs(page, { label: "Before Fix the roof · Vault › Projects" });
      expect(await seriousFindings(page)).toEqual([]);
      await page.keyboard.press("Escape");
      await dragIs(page, { phase: "idle" });
      await page.mouse.up();
    }
  });
});
