// A 500-entry menu must answer a keystroke in its search field within 5 ms: the filter alone in
// Node, then in Debian's Chromium the filter with the menu redrawn and laid out.
// Run: node bench/run.mjs menus
import { availableParallelism, loadavg } from "node:os";
import buildTestPages, { TEST_PAGES_DIR } from "../tests/harness/pages-setup";
import { manyItems } from "../tests/harness/pages/sheets-menus/many-items";
import type { SheetsMenusWindow } from "../tests/harness/pages/sheets-menus/door";
import { filterMenuItems } from "../web/overlays/menus/menu-items";
// @ts-expect-error plain JavaScript module
import { startServer } from "../tools/serve.mjs";
import { launchBenchBrowser } from "./chromium";

const COUNT = 500;
const TARGET_MS = 5;
const ROUNDS = 30;
const QUERY = "garden 1";
// Typing the query a key at a time, then taking it back the same way.
const STEPS = [...Array.from(QUERY, (_, i) => QUERY.slice(0, i + 1)), ...Array.from(QUERY, (_, i) => QUERY.slice(0, QUERY.length - i - 1))];

const sorted = (values: number[]) => [...values].sort((a, b) => a - b);
const at = (values: number[], share: number) => sorted(values)[Math.min(values.length - 1, Math.floor(values.length * share))]!;
const line = (label: string, ms: number, target = true) =>
  console.log(`  ${label.padEnd(44)} ${ms.toFixed(3).padStart(8)} ms${target ? `   target ≤ ${TARGET_MS} ms  ${ms <= TARGET_MS ? "ok" : "OVER"}` : ""}`);

console.log(`${COUNT} entries, "${QUERY}" typed and erased (${STEPS.length} keystrokes), ${ROUNDS} rounds; load average ${loadavg()[0]!.toFixed(1)} on ${availableParallelism()} cores`);

// Node: the first keystroke folds every label once; later ones reuse the folded labels.
const first: number[] = [];
const later: number[] = [];
for (let round = 0; round < ROUNDS + 3; round++) {
  const items = manyItems(COUNT);
  STEPS.forEach((query, i) => {
    const start = performance.now();
    filterMenuItems(items, query);
    const ms = performance.now() - start;
    if (round < 3) return;
    (i === 0 ? first : later).push(ms);
  });
}
console.log("filterMenuItems in Node");
line("first keystroke, median", at(first, 0.5));
line("first keystroke, slowest", Math.max(...first));
line("later keystrokes, median", at(later, 0.5));
line("later keystrokes, 99th percentile", at(later, 0.99));

// Chromium: the page's own menu host, from the query set to the menu laid out.
buildTestPages();
const server = await startServer({ dir: TEST_PAGES_DIR, mounts: { "/__pages__/": TEST_PAGES_DIR } });
const browser = await launchBenchBrowser(server.address().port);
try {
  const page = await browser.newPage({ viewport: { width: 1100, height: 760 } });
  await page.goto("http://zelno.localhost/__pages__/sheets-menus/");
  await page.waitForFunction(() => "__SHEETS_MENUS__" in window);
  // The main thread's CPU time beside the wall clock: on a busy machine the wall clock also
  // counts the time other processes held the cores.
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Performance.enable");
  const cpu = async () => {
    const { metrics } = await cdp.send("Performance.getMetrics");
    return 1000 * (metrics.find((m) => m.name === "ThreadTime")?.value ?? NaN);
  };
  const opened: number[] = [];
  const firstKey: number[] = [];
  const keys: number[] = [];
  const cpuPerKey: number[] = [];
  for (let round = 0; round < ROUNDS + 3; round++) {
    const open = await page.evaluate((count) => {
      const start = performance.now();
      (window as unknown as SheetsMenusWindow).__SHEETS_MENUS__.bigMenu(count);
      void document.body.offsetHeight;
      return performance.now() - start;
    }, COUNT);
    const before = await cpu();
    const typed = await page.evaluate((steps) => steps.map((query) => (window as unknown as SheetsMenusWindow).__SHEETS_MENUS__.search(query)), STEPS);
    const used = (await cpu()) - before;
    if (round < 3) continue;
    opened.push(open);
    firstKey.push(typed[0]!);
    keys.push(...typed.slice(1));
    cpuPerKey.push(used / STEPS.length);
  }
  const drawn = await page.locator(".menu-panel [role^=menuitem]").count();
  console.log(`menu host in Chromium: filter, redraw, style and layout (${drawn} of the entries drawn, the rest left to scrolling)`);
  line("opening the menu, median", at(opened, 0.5), false);
  line("first keystroke, median", at(firstKey, 0.5));
  line("later keystrokes, median", at(keys, 0.5));
  line("later keystrokes, 90th percentile", at(keys, 0.9));
  line("slowest keystroke (wall clock, machine load in it)", Math.max(...firstKey, ...keys), false);
  line("main-thread CPU per keystroke, median round", at(cpuPerKey, 0.5));
} finally {
  await browser.close();
  server.close();
}
