// The Files view's first render on the 20000-record bench vault with every folder open, in
// Debian's Chromium: from mounting the view to the first frame painted with its rows (≤ 150 ms),
// in the vault state the last mount saw and in a new one, whose counts and rows start from scratch.
// Run: node bench/run.mjs files
import { availableParallelism, loadavg } from "node:os";
import buildTestPages, { TEST_PAGES_DIR } from "../tests/harness/pages-setup";
import type { FilesWindow } from "../tests/harness/pages/files/door";
// @ts-expect-error plain JavaScript module
import { startServer } from "../tools/serve.mjs";
import { launchBenchBrowser } from "./chromium";

const BUDGET_MS = 150;
const WARM_UPS = 2;
const RUNS = 15;

const sorted = (values: number[]) => [...values].sort((a, b) => a - b);
const median = (values: number[]) => sorted(values)[values.length >> 1]!;
const p95 = (values: number[]) => sorted(values)[Math.min(values.length - 1, Math.ceil(values.length * 0.95) - 1)]!;
const verdict = (value: number) => `${(value / BUDGET_MS).toFixed(2)} × the ${BUDGET_MS} ms budget${value <= BUDGET_MS ? "" : "  OVER"}`;
const line = (label: string, value: number) => console.log(`${label.padEnd(44)} ${value.toFixed(2).padStart(8)} ms   ${verdict(value)}`);

buildTestPages();
const server = await startServer({ mounts: { "/__pages__/": TEST_PAGES_DIR } });
const port = server.address().port;
const browser = await launchBenchBrowser(port);

try {
  const page = await browser.newPage({ viewport: { width: 1100, height: 760 } });
  await page.goto("http://zelno.localhost/__pages__/files/?bench");
  await page.waitForFunction(() => "__FILES__" in window, undefined, { timeout: 120_000 });
  const door = await page.evaluateHandle(() => (window as unknown as FilesWindow).__FILES__);
  const times = (await door.evaluate((d, n) => d.firstRenders(n), WARM_UPS + RUNS)).slice(WARM_UPS);
  const fresh = (await door.evaluate((d, n) => d.firstRenders(n, true), WARM_UPS + RUNS)).slice(WARM_UPS);
  const { height, drawn } = await door.evaluate((d) => d.rowCounts());

  console.log(`every folder open: a tree ${Math.round(height)} px tall, ${drawn} rows drawn; ${RUNS} mounts; load average ${loadavg()[0]!.toFixed(1)} on ${availableParallelism()} cores`);
  line("mount to first paint, median", median(times));
  line("mount to first paint, 95th percentile", p95(times));
  line("mount to first paint, slowest", Math.max(...times));
  line("in a new vault state, median", median(fresh));
  line("in a new vault state, 95th percentile", p95(fresh));
} finally {
  await browser.close();
  server.close();
}
