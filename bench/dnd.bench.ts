// Dragging over a list of 1000 draggable rows in Debian's Chromium: the engine's cost per
// pointer frame (hit test, locate, marks, ghost and line, with the style and layout they cause)
// against its 4 ms budget. Row positions are measured when the drag first reaches a list and
// after a scroll, never per move; those frames are shown apart.
// Run: node bench/run.mjs dnd   (after `make web`, whose fonts the page uses)
import { availableParallelism, loadavg } from "node:os";
import type { Page } from "playwright-core";
import buildTestPages, { TEST_PAGES_DIR } from "../tests/harness/pages-setup";
import type { DndWindow } from "../tests/harness/pages/dnd/door";
// @ts-expect-error plain JavaScript module
import { startServer } from "../tools/serve.mjs";
import { launchBenchBrowser } from "./chromium";

const ROWS = 1000;
const DRAGS = 7;
const MOVES = 120;
const FRAME_BUDGET_MS = 4;

buildTestPages();
const server = await startServer({ mounts: { "/__pages__/": TEST_PAGES_DIR } });
const port = server.address().port;
const browser = await launchBenchBrowser(port);

const costs = (page: Page) => page.evaluate(() => (window as unknown as DndWindow).__DND__.frameCosts());
const sorted = (values: number[]) => [...values].sort((a, b) => a - b);
const at = (values: number[], share: number) => sorted(values)[Math.min(values.length - 1, Math.floor(values.length * share))] ?? 0;
const verdict = (value: number) => `${((value / FRAME_BUDGET_MS) * 100).toFixed(0).padStart(4)} % of ${FRAME_BUDGET_MS} ms${value <= FRAME_BUDGET_MS ? "" : "  OVER"}`;

const settle = () => new Promise((done) => setTimeout(done, 150));
// Waits poll on a timer: a waiting frame callback would be counted as a frame of the drag.
const POLL = { polling: 20 } as const;

/** One drag: picked up in the long list, down through it, across to the other list and the trash, and let go outside. */
async function dragOnce(page: Page, steady: number[], picking: number[], scrolling: number[]): Promise<void> {
  const first = (await page.locator("[data-list=today] [data-drag-id]").first().boundingBox())!;
  const list = (await page.locator("[data-list=today] .rows").boundingBox())!;
  const later = (await page.locator("[data-list=later] .rows").boundingBox())!;
  const trash = (await page.locator('[data-target="trash"]').boundingBox())!;
  const x = first.x + 60;
  await page.mouse.move(x, first.y + first.height / 2);
  await settle();
  // The first frame of the drag measures the rows of the list under it.
  let seen = (await costs(page)).length;
  await page.mouse.down();
  await page.mouse.move(x + 8, first.y + first.height / 2 + 4, { steps: 2 });
  await page.waitForFunction((n) => (window as unknown as DndWindow).__DND__.frameCosts().length > n, seen, POLL);
  picking.push((await costs(page))[seen]!);
  await settle();
  seen = (await costs(page)).length;

  for (let i = 0; i < MOVES; i++) {
    const share = i / MOVES;
    if (share < 0.5) await page.mouse.move(x + 10 + share * 40, list.y + 6 + share * 2 * (list.height - 12));
    else if (share < 0.8) await page.mouse.move(later.x + 40 + (share - 0.5) * 100, later.y + 4 + (share - 0.5) * 3 * (later.height - 8));
    else await page.mouse.move(trash.x + 20 + (share - 0.8) * 200, trash.y + trash.height / 2);
  }
  await settle();
  steady.push(...(await costs(page)).slice(seen));

  // A scroll of the long list mid-drag measures its rows again at the next frame.
  await page.mouse.move(x + 20, list.y + list.height / 2);
  await settle();
  seen = (await costs(page)).length;
  await page.locator("[data-list=today] .rows").evaluate((rows) => void (rows.scrollTop += 400));
  await page.waitForFunction((n) => (window as unknown as DndWindow).__DND__.frameCosts().length > n, seen, POLL);
  scrolling.push((await costs(page))[seen]!);

  await page.mouse.move(x + 20, 740);
  await page.mouse.up();
  await page.waitForFunction(() => (window as unknown as DndWindow).__DND__.drag().phase === "idle", undefined, POLL);
  await page.locator("[data-list=today] .rows").evaluate((rows) => void (rows.scrollTop = 0));
}

try {
  const page = await browser.newPage({ viewport: { width: 1100, height: 760 } });
  await page.goto(`http://zelno.localhost/__pages__/dnd/?rows=${ROWS}`);
  await page.waitForFunction(() => "__DND__" in window, undefined, POLL);
  const rows = await page.locator("[data-drag-id]").count();
  const steady: number[] = [];
  const picking: number[] = [];
  const scrolling: number[] = [];
  // The first drag warms the engine up and is left out.
  await dragOnce(page, [], [], []);
  for (let i = 0; i < DRAGS; i++) await dragOnce(page, steady, picking, scrolling);

  console.log(`${DRAGS} drags over ${rows} draggable rows (${ROWS} in the long list), ${steady.length} pointer frames; load average ${loadavg()[0]!.toFixed(1)} on ${availableParallelism()} cores`);
  const line = (label: string, value: number, budget = true) =>
    console.log(`  ${label.padEnd(52)} ${value.toFixed(2).padStart(7)} ms${budget ? `   ${verdict(value)}` : ""}`);
  line("pointer frame, median", at(steady, 0.5));
  line("pointer frame, 95th percentile", at(steady, 0.95));
  line("pointer frame, mean", steady.reduce((a, b) => a + b, 0) / steady.length);
  line("pointer frame, slowest", at(steady, 1), false);
  line("first frame of a drag (marks, rows measured), median", at(picking, 0.5), false);
  line("first frame of a drag, slowest", at(picking, 1), false);
  line("frame after a scroll (rows measured), median", at(scrolling, 0.5), false);
  line("frame after a scroll, slowest", at(scrolling, 1), false);
} finally {
  await browser.close();
  server.close();
}
