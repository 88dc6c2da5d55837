import { describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { seriousFindings } from "../../../tests/harness/axe";
import { useBrowser } from "../../../tests/harness/browser";
import type { DndWindow, DragSeen, ListName } from "../../../tests/harness/pages/dnd/door";

// Two lists of notes (Today, Later) and the targets Trash, Wiki topics (refuses notes) and
// Calendar (takes only events), on a 1100 × 760 page.
const PAGE = "/__pages__/dnd/";
const CHANGED = "This changed while you were dragging. Nothing moved.";
const CANCELLED = "Cancelled, back in place";
const CLOCK_START = Date.UTC(2026, 2, 14, 9, 0, 0);

type Point = { x: number; y: number };

const order = (page: Page, list: ListName) => page.evaluate((name) => (window as unknown as DndWindow).__DND__.order(name), list);
const seen = (page: Page): Promise<DragSeen> => page.evaluate(() => (window as unknown as DndWindow).__DND__.drag());
const clicks = (page: Page) => page.evaluate(() => (window as unknown as DndWindow).__DND__.clicks());
const toastTexts = (page: Page) => page.locator(".toast .text").allTextContents();

/** Waits until the drag state matches. */
async function dragIs(page: Page, expected: Partial<DragSeen>) {
  await expect.poll(() => seen(page)).toMatchObject(expected);
}

async function centre(page: Page, selector: string, dy = 0): Promise<Point> {
  const box = (await page.locator(selector).boundingBox())!;
  return { x: box.x + Math.min(60, box.width / 2), y: box.y + box.height / 2 + dy };
}

const row = (id: string) => `[data-drag-id="${id}"] .open`;
const target = (name: string) => `[data-target="${name}"]`;

/** Presses on the point and moves, in a few steps, to each point in turn, holding the button. */
async function pickUp(page: Page, from: Point, ...path: Point[]) {
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move(from.x + 12, from.y + 6, { steps: 3 });
  for (const point of path) await page.mouse.move(point.x, point.y, { steps: 5 });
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

describe("drag and drop with the mouse", () => {
  const browser = useBrowser();

  async function open(): Promise<Page> {
    const page = await browser.open(PAGE);
    await page.locator(row("item:water")).waitFor();
    return page;
  }

  it.each([
    [3, "an ordinary click", { clicked: ["item:seeds"], today: 8 }],
    [4, "a drag", { clicked: [], today: 7 }],
  ])("a press moved %i px is %s", async (distance, _case, outcome) => {
    const page = await open();
    const start = await centre(page, row("item:seeds"));
    await page.mouse.move(start.x, start.y);
    await page.mouse.down();
    await page.mouse.move(start.x + distance, start.y, { steps: 2 });
    if (distance >= 4) {
      const between = await centre(page, row("item:fence"), -12);
      await page.mouse.move(between.x, between.y, { steps: 5 });
      await dragIs(page, { phase: "live", target: "dnd-page.list", location: { key: "folder:dnd-later", before: "item:fence", after: "item:pond" } });
    }
    await page.mouse.up();
    await dragIs(page, { phase: "idle" });
    await expect.poll(() => order(page, "today")).toHaveLength(outcome.today);
    expect(await clicks(page)).toEqual(outcome.clicked);
  });

  it("places a note where the insertion line shows, says so, and flashes it", async () => {
    const page = await open();
    const said = await listen(page);
    await pickUp(page, await centre(page, row("item:water")), await centre(page, row("item:fence"), -12));
    await dragIs(page, { label: "Move to Later", ids: ["item:water"] });
    const line = (await page.locator('[data-drag-layer="line"]').boundingBox())!;
    const fence = (await page.locator('[data-drag-id="item:fence"]').boundingBox())!;
    const later = (await page.locator('[data-list="later"]').boundingBox())!;
    // At the top edge of the row it goes before, from the list's inset to its end.
    expect(Math.abs(line.y + line.height / 2 - (fence.y - 1))).toBeLessThanOrEqual(1.5);
    expect(Math.round(line.x)).toBe(Math.round(later.x + 40));
    expect(Math.round(line.x + line.width)).toBe(Math.round(later.x + later.width));
    await expect(page.locator('[data-drag-layer="ghost"]').textContent()).resolves.toContain("Water the tomatoes");
    await expect(page.locator('[data-list="later"]').getAttribute("data-drop-state")).resolves.toBe("over");
    await expect(page.locator("[data-drag-source]").getAttribute("data-drag-id")).resolves.toBe("item:water");
    expect(await page.evaluate(() => document.documentElement.dataset["dragMode"])).toBe("move");

    // Out to the page and back within 1500 ms: the label is said once.
    await page.mouse.move(500, 600, { steps: 3 });
    await dragIs(page, { target: null });
    const back = await centre(page, row("item:fence"), -12);
    await page.mouse.move(back.x, back.y, { steps: 3 });
    await dragIs(page, { label: "Move to Later" });
    await page.mouse.up();

    await expect.poll(() => order(page, "later")).toEqual(["item:pond", "item:water", "item:fence"]);
    await page.locator('[data-drag-id="item:water"][data-drag-dropped]').waitFor();
    expect(await toastTexts(page)).toEqual(["Placed in Later"]);
    await expect(page.locator(".toast .undo").isEnabled()).resolves.toBe(true);
    await expect.poll(said).toEqual(["Picked up Water the tomatoes", "Reorder in Today", "Move to Later", "Placed in Later"]);
    // The release's click did not open the note.
    expect(await clicks(page)).toEqual([]);
    expect(await page.evaluate(() => document.documentElement.dataset["dragMode"])).toBeUndefined();
  });

  it("a selected row drags the selection in display order, dropped as one step that one Undo takes back", async () => {
    const page = await open();
    await page.evaluate(() => (window as unknown as DndWindow).__DND__.select(["item:plumber", "item:water", "item:pond"]));
    await pickUp(page, await centre(page, row("item:plumber")), await centre(page, target("trash")));
    await dragIs(page, { ids: ["item:water", "item:plumber", "item:pond"], what: "3 items", label: "Delete 3 notes" });
    const ghost = page.locator('[data-drag-layer="ghost"]');
    await expect(ghost.locator(".plate").count()).resolves.toBe(2);
    await expect(ghost.locator(".count").textContent()).resolves.toBe("3 items");
    await page.mouse.up();

    await expect.poll(() => order(page, "later")).toEqual(["item:fence"]);
    expect(await order(page, "today")).not.toContain("item:water");
    expect(await toastTexts(page)).toEqual(["Deleted 3 notes"]);
    await page.locator(".toast .undo").click();
    await expect.poll(async () => (await order(page, "later")).sort()).toEqual(["item:fence", "item:pond"]);
    expect(await order(page, "today")).toEqual(expect.arrayContaining(["item:water", "item:plumber"]));

    // An unselected row drags only itself.
    await pickUp(page, await centre(page, row("item:shed")), await centre(page, target("trash")));
    await dragIs(page, { ids: ["item:shed"], what: "Fix the shed door", label: "Delete Fix the shed door" });
    await page.keyboard.press("Escape");
    await dragIs(page, { phase: "idle" });
  });

  it.each([
    ["a refused target", "item:water", "wiki", "Notes stay in Notes."],
    ["a read-only note", "item:imported", "later", "Imported notes stay where they are."],
  ])("%s snaps back with its refusal and changes nothing", async (_case, id, over, refusal) => {
    const page = await open();
    const said = await listen(page);
    const before = [await order(page, "today"), await order(page, "later")];
    const to = over === "later" ? await centre(page, row("item:fence")) : await centre(page, target(over));
    await pickUp(page, await centre(page, row(id)), to);
    await dragIs(page, { refused: true, label: refusal });
    await expect(page.locator('[data-drag-layer="ghost"] .tag').textContent()).resolves.toBe(`⊘ ${refusal}`);
    expect(await page.evaluate(() => document.documentElement.dataset["dragMode"])).toBe("refused");
    // The calendar takes only events, so it is dimmed while notes are dragged.
    if (over === "wiki") {
      await expect(page.locator(target("wiki")).getAttribute("data-drop-state")).resolves.toBe("refused");
      await expect(page.locator(target("calendar")).getAttribute("data-drop-state")).resolves.toBe("dim");
    }
    await page.mouse.up();

    await dragIs(page, { phase: "idle" });
    expect(await toastTexts(page)).toEqual([refusal]);
    await expect.poll(said).toContain(CANCELLED);
    expect([await order(page, "today"), await order(page, "later")]).toEqual(before);
    await expect(page.locator("[data-drop-state]").count()).resolves.toBe(0);
  });

  it("Escape mid-drag snaps back and changes nothing, and the sheet under it stays open", async () => {
    const page = await open();
    await page.getByRole("button", { name: "Open sheet" }).click();
    await page.locator("#sheet").waitFor();
    const said = await listen(page);
    await pickUp(page, await centre(page, row("item:water")), await centre(page, row("item:fence")));
    await dragIs(page, { target: "dnd-page.list" });
    await page.keyboard.press("Escape");

    await dragIs(page, { phase: "snapping" });
    await dragIs(page, { phase: "idle" });
    await expect.poll(said).toEqual(["Picked up Water the tomatoes", "Reorder in Today", "Move to Later", CANCELLED]);
    await page.mouse.up();
    expect(await order(page, "later")).toEqual(["item:pond", "item:fence"]);
    expect(await page.evaluate(() => (window as unknown as DndWindow).__DND__.sheetOpen())).toBe(true);
    expect(await toastTexts(page)).toEqual([]);
    expect(await clicks(page)).toEqual([]);

    await page.keyboard.press("Escape");
    await expect.poll(() => page.evaluate(() => (window as unknown as DndWindow).__DND__.sheetOpen())).toBe(false);
  });

  it.each([
    ["released over no drop area", async (page: Page) => void (await page.mouse.move(500, 650, { steps: 3 }))],
    ["released outside the window", async (page: Page) => void (await page.mouse.move(-30, 300, { steps: 3 }))],
    [
      "its pointer capture lost",
      (page: Page) =>
        page.evaluate(() => {
          for (const element of document.querySelectorAll("[data-drag-id]")) if (element.hasPointerCapture(1)) element.releasePointerCapture(1);
        }),
    ],
    ["the window losing focus", (page: Page) => page.evaluate(() => void window.dispatchEvent(new FocusEvent("blur")))],
  ])("a drag %s snaps back and moves nothing", async (_case, end) => {
    const page = await open();
    const said = await listen(page);
    await pickUp(page, await centre(page, row("item:water")), await centre(page, row("item:fence")));
    await dragIs(page, { target: "dnd-page.list" });
    await end(page);
    await page.mouse.up();

    await dragIs(page, { phase: "idle" });
    await expect.poll(said).toContain(CANCELLED);
    expect(await order(page, "later")).toEqual(["item:pond", "item:fence"]);
    expect(await toastTexts(page)).toEqual([]);
  });

  it.each([
    [
      "a dragged note deleted meanwhile",
      { selection: ["item:water", "item:seeds"], over: () => row("item:fence") },
      (page: Page) => page.evaluate(() => (window as unknown as DndWindow).__DND__.remove("item:seeds")),
    ],
    [
      "the drop area gone",
      { selection: [], over: () => target("trash") },
      (page: Page) => page.evaluate(() => (window as unknown as DndWindow).__DND__.hideTrash()),
    ],
  ])("a release after %s is checked again, snaps back and says nothing moved", async (_case, setup, change) => {
    const page = await open();
    const said = await listen(page);
    await page.evaluate((ids) => (window as unknown as DndWindow).__DND__.select(ids), setup.selection);
    await pickUp(page, await centre(page, row("item:water")), await centre(page, setup.over()));
    await dragIs(page, { phase: "live" });
    await expect.poll(async () => (await seen(page)).target).not.toBeNull();
    await change(page);
    await page.mouse.up();

    await dragIs(page, { phase: "idle" });
    expect(await toastTexts(page)).toEqual([CHANGED]);
    await expect.poll(said).toContain(CANCELLED);
    expect(await order(page, "later")).toEqual(["item:pond", "item:fence"]);
    expect(await order(page, "today")).toContain("item:water");
  });

  it("a drag-start hook turns a press on a block's grip into a resize, and refuses one on its link", async () => {
    const page = await open();
    const block = () => page.evaluate(() => (window as unknown as DndWindow).__DND__.block());
    const box = (await page.locator("[data-block]").boundingBox())!;
    const grip = { x: box.x + box.width / 2, y: box.y + box.height - 3 };

    await pickUp(page, grip, { x: grip.x, y: grip.y + 40 });
    await dragIs(page, { phase: "live", meta: { grip: "end" } });
    expect(await page.evaluate(() => document.documentElement.dataset["dragMode"])).toBe("resize");
    await expect(page.locator('[data-drag-layer="ghost"]').count()).resolves.toBe(0);
    await page.mouse.up();
    await expect.poll(block).toEqual({ height: 96, resizes: [96] });

    // Escape hands the resize its cancel.
    await pickUp(page, { x: grip.x, y: grip.y + 40 }, { x: grip.x, y: grip.y + 90 });
    await expect.poll(async () => (await block()).height).toBe(146);
    await page.keyboard.press("Escape");
    await page.mouse.up();
    await expect.poll(block).toEqual({ height: 96, resizes: [96] });

    const link = await centre(page, "[data-block] a");
    await page.mouse.move(link.x, link.y);
    await page.mouse.down();
    await page.mouse.move(link.x, link.y + 30, { steps: 5 });
    expect((await seen(page)).phase).toBe("idle");
    await page.mouse.up();
  });

  it("has no serious accessibility findings, at rest or mid-drag, light or dark", async () => {
    const page = await open();
    for (const theme of ["light", "dark"] as const) {
      await page.evaluate((name) => (window as unknown as DndWindow).__DND__.theme(name), theme);
      expect(await seriousFindings(page)).toEqual([]);
      await pickUp(page, await centre(page, row("item:water")), await centre(page, row("item:fence")));
      await dragIs(page, { target: "dnd-page.list" });
      expect(await seriousFindings(page)).toEqual([]);
      await page.keyboard.press("Escape");
      await page.mouse.up();
      await dragIs(page, { phase: "idle" });
    }
  });
});

describe("drag and drop by touch", () => {
  const browser = useBrowser();

  interface Touch {
    page: Page;
    start(at: Point): Promise<void>;
    move(to: Point): Promise<void>;
    end(): Promise<void>;
  }

  /** The page with a fake clock and a touch screen driven through the DevTools protocol. */
  async function open(touchPref: boolean): Promise<Touch> {
    const page = await browser.open(PAGE);
    await page.locator(row("item:water")).waitFor();
    // Time stands still but for the test's own steps.
    await page.clock.install({ time: CLOCK_START });
    await page.clock.pauseAt(CLOCK_START + 1000);
    await page.evaluate((on) => (window as unknown as DndWindow).__DND__.setTouch(on), touchPref);
    const cdp = await page.context().newCDPSession(page);
    await cdp.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 1 });
    const send = async (type: "touchStart" | "touchMove" | "touchEnd", points: Point[]) => {
      await cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points });
    };
    return {
      page,
      start: (at) => send("touchStart", [at]),
      // Each move is followed by a frame, in which the engine handles it.
      move: async (to) => {
        await send("touchMove", [to]);
        await page.clock.runFor(17);
      },
      end: () => send("touchEnd", []),
    };
  }

  const lifted = (page: Page) => page.locator("[data-drag-lifted]").count();

  it("a hold of 400 ms lifts the row, a move drags it and the release drops it", async () => {
    const { page, start, move, end } = await open(true);
    const from = await centre(page, row("item:seeds"));
    await start(from);
    await page.clock.runFor(399);
    expect(await lifted(page)).toBe(0);
    await page.clock.runFor(1);
    await dragIs(page, { phase: "lifted" });
    expect(await lifted(page)).toBe(1);

    const to = await centre(page, row("item:fence"), -12);
    for (let step = 1; step <= 4; step++) await move({ x: from.x + ((to.x - from.x) * step) / 4, y: from.y + ((to.y - from.y) * step) / 4 });
    await dragIs(page, { phase: "live", target: "dnd-page.list", location: { key: "folder:dnd-later", before: "item:fence", after: "item:pond" } });
    // A lifted item floats 24 px left of the finger and 48 px above it.
    const ghost = (await page.locator('[data-drag-layer="ghost"]').boundingBox())!;
    expect(Math.abs(ghost.x - (to.x - 24))).toBeLessThanOrEqual(1);
    expect(Math.abs(ghost.y - (to.y - 48))).toBeLessThanOrEqual(1);
    await end();

    await expect.poll(() => order(page, "later")).toEqual(["item:pond", "item:seeds", "item:fence"]);
  });

  it("a hold released without moving runs the long-press action and swallows the tap", async () => {
    const { page, start, end } = await open(true);
    await start(await centre(page, row("item:shed")));
    await page.clock.runFor(450);
    await dragIs(page, { phase: "lifted" });
    await end();
    await dragIs(page, { phase: "idle" });
    expect(await page.evaluate(() => (window as unknown as DndWindow).__DND__.longs())).toEqual(["item:shed"]);
    expect(await clicks(page)).toEqual([]);
    expect(await lifted(page)).toBe(0);
  });

  it.each([
    ["a 10 px move within 300 ms scrolls the list and never drags", true],
    ["with touch dragging off a hold never lifts and the finger scrolls", false],
  ])("%s", async (_case, touchPref) => {
    const { page, start, move, end } = await open(touchPref);
    const from = await centre(page, row("item:plumber"));
    await start(from);
    await page.clock.runFor(touchPref ? 100 : 450);
    for (let step = 1; step <= 6; step++) await move({ x: from.x, y: from.y - step * 10 });
    await page.clock.runFor(500);
    expect(await lifted(page)).toBe(0);
    expect((await seen(page)).phase).toBe("idle");
    await end();
    await expect.poll(() => page.locator('[data-list="today"] .rows').evaluate((list) => list.scrollTop)).toBeGreaterThan(0);
    expect(await order(page, "today")).toContain("item:plumber");
  });
});
