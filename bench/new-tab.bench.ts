// The New tab page's note search on the 20000-record bench vault in Debian's Chromium: a word
// typed letter by letter, a frame apart, from each input event to the list updated and laid
// out (≤ 10 ms a keystroke), and the search alone. The first search after a vault change orders
// the notes again, so it is shown apart.
// Run: node bench/run.mjs new-tab
import { availableParallelism, loadavg } from "node:os";
import buildTestPages, { TEST_PAGES_DIR } from "../tests/harness/pages-setup";
import type { PagesWindow } from "../tests/harness/pages/workspace-pages/door";
// @ts-expect-error plain JavaScript module
import { startServer } from "../tools/serve.mjs";
import { launchBenchBrowser } from "./chromium";

const BUDGET_MS = 10;
const RUNS = 5;
// Many hits (the list fills at once), few hits, and none (every note is read).
const WORDS = ["garden", "river 12", "zebra"];

const sorted = (values: number[]) => [...values].sort((a, b) => a - b);
const median = (values: number[]) => sorted(values)[values.length >> 1]!;
const p95 = (values: number[]) => sorted(values)[Math.min(values.length - 1, Math.ceil(values.length * 0.95) - 1)]!;
const verdict = (value: number) => `${(value / BUDGET_MS).toFixed(2)} × the ${BUDGET_MS} ms budget${value <= BUDGET_MS ? "" : "  OVER"}`;
const line = (label: string, value: number, judged = true) =>
  console.log(`${label.padEnd(44)} ${value.toFixed(2).padStart(8)} ms${judged ? `   ${verdict(value)}` : ""}`);

buildTestPages();
const server = await startServer({ mounts: { "/__pages__/": TEST_PAGES_DIR } });
const port = server.address().port;
const browser = await launchBenchBrowser(port);

try {
  const page = await browser.newPage({ viewport: { width: 1100, height: 760 } });
  await page.goto("http://zelno.localhost/__pages__/workspace-pages/?view=new-tab&bench");
  await page.waitForFunction(() => "__WORKSPACE_PAGES__" in window, undefined, { timeout: 120_000 });
  const door = await page.evaluateHandle(() => (window as unknown as PagesWindow).__WORKSPACE_PAGES__);
  const notes = await door.evaluate((d) => d.noteCount());

  const keystrokes: number[] = [];
  const searches: number[] = [];
  const perWord = new Map<string, number[]>();
  for (let run = 0; run < RUNS + 1; run++) {
    for (const word of WORDS) {
      const times = await door.evaluate((d, w) => d.keystrokes(w), word);
      const alone = await door.evaluate((d, w) => d.searchTimes(w), word);
      // The first run warms the engine up.
      if (run === 0) continue;
      keystrokes.push(...times);
      searches.push(...alone);
      perWord.set(word, [...(perWord.get(word) ?? []), ...times]);
    }
  }
  const fresh: number[] = [];
  for (let i = 0; i < RUNS; i++) fresh.push(await door.evaluate((d) => d.freshSearch()));

  console.log(`${notes} active notes; ${RUNS} runs of ${WORDS.map((w) => `"${w}"`).join(", ")} letter by letter; load average ${loadavg()[0]!.toFixed(1)} on ${availableParallelism()} cores`);
  line("keystroke to list laid out, median", median(keystrokes));
  line("keystroke to list laid out, 95th percentile", p95(keystrokes));
  line("keystroke to list laid out, slowest", Math.max(...keystrokes));
  for (const [word, times] of perWord) line(`  "${word}", median`, median(times));
  line("search alone, median", median(searches));
  line("search alone, slowest prefix", Math.max(...searches));
  line("first search after a vault change, median", median(fresh), false);
} finally {
  await browser.close();
  server.close();
}
