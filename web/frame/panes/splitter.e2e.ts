import { describe, expect, it } from "vitest";
import type { Locator, Page } from "playwright-core";
import { seriousFindings } from "../../../tests/harness/axe";
import { useBrowser } from "../../../tests/harness/browser";
import type { SplitterDoor } from "../../../tests/harness/pages/splitter/door";

// A tree pane before the middle and a terminal after it, on a 1100 px wide page.
const PAGE = "/__pages__/splitter/";

type Doored = Window & { __SPLITTER__: SplitterDoor };

const tree = (page: Page) => page.getByRole("separator", { name: "Resize tree" });
const terminal = (page: Page) => page.getByRole("separator", { name: "Resize terminal" });

/** Waits until the splitter shows this width. */
const shows = (splitter: Locator, px: number) => splitter.and(splitter.page().locator(`[aria-valuenow="${px}"]`)).waitFor();

async function paneWidth(page: Page, id: string): Promise<number | null> {
  const box = await page.locator(`#${id}`).boundingBox();
  return box && Math.round(box.width);
}

/** What the fake vault holds once every preference write has settled. */
async function stored(page: Page) {
  return page.evaluate(async () => {
    const door = (window as unknown as Doored).__SPLITTER__;
    await door.flush();
    return { prefs: door.stored(), saves: door.saves() };
  });
}

/** Presses the splitter, moves by `dx` in a few steps and, unless told to hold, lets go. */
async function drag(page: Page, splitter: Locator, dx: number, hold = false) {
  const box = (await splitter.boundingBox())!;
  const x = box.x + box.width / 2;
  const y = box.y + box.height / 2;
  await page.mouse.move(x, y);
  await page.mouse.down();
  await page.mouse.move(x + dx, y, { steps: 6 });
  if (!hold) await page.mouse.up();
}

describe("splitter", () => {
  const browser = useBrowser();

  async function open(path = PAGE): Promise<Page> {
    const page = await browser.open(path);
    await tree(page).waitFor();
    return page;
  }

  it("names the pane it sizes, its width and its limits", async () => {
    const page = await open();
    const attributes = (splitter: Locator) =>
      splitter.evaluate((node) =>
        Object.fromEntries(
          ["tabindex", "aria-orientation", "aria-valuenow", "aria-valuemin", "aria-valuemax", "aria-controls", "data-splitter"].map((name) => [
            name,
            node.getAttribute(name),
          ]),
        ),
      );
    await expect(attributes(tree(page))).resolves.toEqual({
      tabindex: "0",
      "aria-orientation": "vertical",
      "aria-valuenow": "280",
      "aria-valuemin": "200",
      "aria-valuemax": "420",
      "aria-controls": "tree-pane",
      "data-splitter": "tree",
    });
    // The terminal's maximum is 0.7 of the window width.
    await expect(attributes(terminal(page))).resolves.toMatchObject({
      "aria-valuenow": "460",
      "aria-valuemin": "320",
      "aria-valuemax": "770",
      "aria-controls": "terminal-pane",
      "data-splitter": "terminal",
    });
    await expect(paneWidth(page, "tree-pane")).resolves.toBe(280);
    await expect(paneWidth(page, "terminal-pane")).resolves.toBe(460);
  });

  it("resizes while dragged, marks the page while it lasts, and writes the vault once at the end", async () => {
    const page = await open();
    await drag(page, tree(page), 60, true);
    await page.locator("html[data-resizing='tree']").waitFor({ state: "attached" });
    await shows(tree(page), 340);
    await expect(stored(page)).resolves.toMatchObject({ saves: 0 });
    await page.mouse.up();
    await page.locator("html[data-resizing]").waitFor({ state: "detached" });
    await expect(paneWidth(page, "tree-pane")).resolves.toBe(340);
    await expect(stored(page)).resolves.toEqual({ prefs: { recent: ["item:a"], panes: { tree: { size: 340 } } }, saves: 1 });

    // Dragging left grows a pane after its splitter.
    await drag(page, terminal(page), -100);
    await shows(terminal(page), 560);
    await expect(paneWidth(page, "terminal-pane")).resolves.toBe(560);
  });

  it.each<[string, () => [number, number], number | null, unknown]>([
    ["stops at the maximum", () => [400, 0], 420, { size: 420 }],
    ["collapses below the snap width", () => [-170, 0], null, { size: 280, collapsed: true }],
    ["opens a collapsed pane dragged past the snap width at its minimum", () => [-170, 150], 200, { size: 200 }],
    ["keeps a collapsed pane dragged to the snap width collapsed", () => [-170, 140], null, { size: 280, collapsed: true }],
  ])("%s", async (_name, moves, width, entry) => {
    const page = await open();
    const [first, second] = moves();
    await drag(page, tree(page), first);
    if (second) await drag(page, tree(page), second);
    await expect(stored(page).then((s) => s.prefs["panes"])).resolves.toEqual({ tree: entry });
    await expect(paneWidth(page, "tree-pane")).resolves.toBe(width);
    await expect(tree(page).getAttribute("aria-valuetext")).resolves.toBe(width === null ? "Collapsed" : `${width} px`);
  });

  it.each<[string, (node: HTMLElement) => void]>([
    ["the pointer is cancelled", (node) => node.dispatchEvent(new PointerEvent("pointercancel", { pointerId: 1, isPrimary: true }))],
    ["the splitter loses the pointer", (node) => node.releasePointerCapture(1)],
  ])("ends a drag when %s", async (_name, interrupt) => {
    const page = await open();
    await drag(page, tree(page), 60, true);
    await shows(tree(page), 340);
    await tree(page).evaluate(interrupt);
    // A released capture is taken away when the next pointer event comes; that one and the
    // release after it belong to no drag.
    await page.mouse.move(10, 300);
    await page.locator("html[data-resizing]").waitFor({ state: "detached" });
    await expect(stored(page)).resolves.toMatchObject({ prefs: { panes: { tree: { size: 340 } } }, saves: 1 });
    await page.mouse.up();
    await expect(paneWidth(page, "tree-pane")).resolves.toBe(340);
  });

  it("resets the pane on double-click, animating it for 220 ms", async () => {
    const page = await open();
    await drag(page, tree(page), 60);
    await shows(tree(page), 340);
    // A paused clock: time moves only when the test says so.
    await page.clock.install();
    await page.clock.pauseAt(Date.now() + 60_000);
    await tree(page).dblclick();
    await shows(tree(page), 280);
    await page.locator("#tree-pane.animating").waitFor({ state: "attached" });
    await page.clock.runFor(219);
    await page.locator("#tree-pane.animating").waitFor({ state: "attached" });
    await page.clock.runFor(1);
    await page.locator("#tree-pane.animating").waitFor({ state: "detached" });
    // The width transition itself runs on the compositor's clock, not the paused one.
    await expect.poll(() => paneWidth(page, "tree-pane")).toBe(280);
    await expect(stored(page).then((s) => s.prefs["panes"])).resolves.toEqual({});
  });

  it.each<["tree" | "terminal", string[], number]>([
    ["tree", ["ArrowRight"], 296],
    ["tree", ["Shift+ArrowRight"], 344],
    ["tree", ["ArrowLeft", "ArrowLeft"], 248],
    ["tree", ["Home"], 200],
    ["tree", ["End", "ArrowRight"], 420],
    ["tree", ["Control+ArrowRight", "Alt+ArrowRight", "Meta+End"], 280],
    ["terminal", ["ArrowLeft"], 476],
    ["terminal", ["ArrowRight"], 444],
    // A fractional maximum lets the keyboard grow the pane up to its share of the window.
    ["terminal", ["Shift+ArrowLeft", "End"], 770],
  ])("sizes the %s with %j", async (kind, keys, px) => {
    const page = await open();
    const splitter = kind === "tree" ? tree(page) : terminal(page);
    await splitter.focus();
    for (const key of keys) await page.keyboard.press(key);
    await shows(splitter, px);
    await expect(paneWidth(page, `${kind}-pane`)).resolves.toBe(px);
  });

  it("toggles with Enter: a pane with snap collapses and opens, one without resets, a custom toggle runs", async () => {
    const page = await open();
    await tree(page).focus();
    await page.keyboard.press("Enter");
    await page.locator("#tree-pane").waitFor({ state: "hidden" });
    await page.keyboard.press("Enter");
    await shows(tree(page), 280);

    await terminal(page).focus();
    await page.keyboard.press("ArrowLeft");
    await shows(terminal(page), 476);
    await page.keyboard.press("Enter");
    await shows(terminal(page), 460);

    const custom = await open(`${PAGE}?toggle`);
    await terminal(custom).focus();
    await custom.keyboard.press("Enter");
    await custom.locator("#terminal-pane").waitFor({ state: "detached" });
    await expect(custom.evaluate(() => (window as unknown as Doored).__SPLITTER__.toggles())).resolves.toBe(1);
    await expect(terminal(custom).getAttribute("aria-valuenow")).resolves.toBe("460");
  });

  it("reads the width out for 1500 ms after a key changes it, over the panes", async () => {
    const page = await open();
    // A paused clock: time moves only when the test says so.
    await page.clock.install();
    await page.clock.pauseAt(Date.now() + 60_000);
    const readout = page.getByRole("status");
    const middle = await page.getByRole("main").boundingBox();
    await tree(page).focus();
    await page.keyboard.press("ArrowRight");
    await readout.getByText("296 px").waitFor();
    // Only the pane's own growth moves the middle: the readout takes no room.
    await expect(page.getByRole("main").boundingBox()).resolves.toMatchObject({ x: middle!.x + 16, y: middle!.y });
    await page.clock.runFor(1499);
    await expect(readout.first().textContent()).resolves.toBe("296 px");
    await page.clock.runFor(1);
    await readout.getByText("296 px").waitFor({ state: "detached" });
  });

  it("shows the hint while the pointer rests on it, and hides it on press", async () => {
    const page = await open();
    const hint = page.getByRole("tooltip");
    const box = (await tree(page).boundingBox())!;
    const pointer = { x: box.x + box.width / 2, y: box.y + box.height / 2 };
    await page.mouse.move(pointer.x, pointer.y);
    await hint.waitFor();
    await expect(hint.textContent()).resolves.toBe("Drag to resize · double-click to reset");
    // Beside the pointer, not at the far end of a full-height splitter.
    const tip = (await hint.boundingBox())!;
    expect(Math.abs(tip.x - pointer.x)).toBeLessThan(40);
    expect(Math.abs(tip.y - pointer.y)).toBeLessThan(40);
    await page.mouse.down();
    await hint.waitFor({ state: "hidden" });
    await page.mouse.up();
  });

  it("takes in sizes another window stored", async () => {
    const page = await open();
    await page.evaluate(() => (window as unknown as Doored).__SPLITTER__.reinstall({ panes: { tree: { size: 360 }, terminal: { size: 0.5 } } }));
    await shows(tree(page), 360);
    await shows(terminal(page), 550);
    await expect(paneWidth(page, "tree-pane")).resolves.toBe(360);
  });

  it.each(["light", "dark"])("has no serious accessibility findings in the %s theme, with its readout shown", async (theme) => {
    const page = await open();
    await page.evaluate((name) => document.documentElement.setAttribute("data-theme", name), theme);
    await tree(page).focus();
    await page.keyboard.press("ArrowRight");
    await page.getByRole("status").getByText("296 px").waitFor();
    await expect(seriousFindings(page)).resolves.toEqual([]);
  });
});
