// The note editor in Debian's Chromium, on a 500,000-character note using every construct the
// live preview draws: open to the first painted frame (≤ 200 ms); a key press to the frame
// after its update, near the start, the middle and the end (median ≤ 16 ms, p95 ≤ 33 ms); the
// JS heap the open note adds once its background parse has stopped, after a GC (≤ 30 MB).
// Run: node bench/run.mjs editor   (after `make web`, whose fonts the page uses)
import type { Page } from "playwright-core";
import buildTestPages, { TEST_PAGES_DIR } from "../tests/harness/pages-setup";
import type { EditorWindow } from "../tests/harness/pages/editor/door";
// @ts-expect-error plain JavaScript module
import { startServer } from "../tools/serve.mjs";
import { launchBenchBrowser } from "./chromium";

const SIZE = 500_000;
const OPEN_RUNS = 7;
const KEYS = 40;
const TARGET = { open: 200, median: 16, p95: 33, heapMB: 30 };

const PIECES = [
  "## Section {n}\n\n",
  "A paragraph about bed {n} with **strong**, *em*, ~~gone~~ and `code`, [[Garden plan]], [[Budget|the budget]] and [a link](https://example.com/{n}).\n\n",
  "- [ ] task {n}\n- [x] done {n}\n  - nested item\n- plain item\n- [ ]\n\n",
  "1. first {n}\n2. second\n\n",
  "> A quote {n} with [[Budget]]\n> on two lines\n\n",
  "| Item | Price | Qty |\n|:--|--:|--|\n| Row {n} | 12.50 |  |\n| Other | 3 | 1 |\n\n",
  "```js\nconst bed = {n};\nconsole.log(bed);\n```\n\n",
  "### Images {n}\n\n![plan](https://example.com/plan-{n}.png) and `[[not a link]]`\n\n",
  "---\n\n",
];

/** A deterministic note of exactly `size` characters. */
function note(size: number): string {
  const parts: string[] = ["# Garden plan\n\n"];
  let length = parts[0]!.length;
  for (let n = 0; length < size; n++) {
    const piece = PIECES[n % PIECES.length]!.replaceAll("{n}", String(n));
    parts.push(piece);
    length += piece.length;
  }
  return parts.join("").slice(0, size);
}

const door = (page: Page) => page.evaluateHandle(() => (window as unknown as EditorWindow).__ZELNO_EDITOR__);
const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)]!;
const p95 = (values: number[]) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.ceil(values.length * 0.95) - 1)]!;

buildTestPages();
const server = await startServer({ mounts: { "/__pages__/": TEST_PAGES_DIR } });
const port = server.address().port;
const browser = await launchBenchBrowser(port);

try {
  const page = await browser.newPage({ viewport: { width: 1100, height: 760 } });
  await page.goto("http://zelno.localhost/__pages__/editor/");
  await page.waitForFunction(() => "__ZELNO_EDITOR__" in window);
  await page.evaluate(() => document.fonts.ready);
  const text = note(SIZE);
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Performance.enable");
  const heap = async () => {
    await cdp.send("HeapProfiler.collectGarbage");
    const { metrics } = await cdp.send("Performance.getMetrics");
    return metrics.find((m) => m.name === "JSHeapUsedSize")?.value ?? NaN;
  };
  const handle = await door(page);

  // Open: from an empty editor to the first frame painted with the note, warm-ups first.
  const opens: number[] = [];
  for (let i = 0; i < OPEN_RUNS + 2; i++) {
    await handle.evaluate((d) => d.open(""));
    const ms = await handle.evaluate(async (d, t) => {
      const start = performance.now();
      d.open(t);
      // The frame's callbacks run before it is painted; a message sent then arrives after.
      await new Promise<void>((done) => requestAnimationFrame(() => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => done();
        channel.port2.postMessage(null);
      }));
      return performance.now() - start;
    }, text);
    if (i >= 2) opens.push(ms);
  }

  // Heap: an empty editor against the open note once its background parse has stopped.
  await handle.evaluate((d) => d.open(""));
  const before = await heap();
  await handle.evaluate((d, t) => d.open(t), text);
  await page.waitForFunction(() => !(window as unknown as EditorWindow).__ZELNO_EDITOR__.parse().running, null, { polling: 100, timeout: 60_000 });
  const reach = await handle.evaluate((d) => d.parse().reach);
  const added = ((await heap()) - before) / 1024 / 1024;

  // Keys: each press timed in the page from its keydown: to the end of the work it starts (the
  // task that handles it and the editor's update), to the animation frame after that update
  // (the figure with the targets), and to that frame painted.
  type Times = { work: number[]; frame: number[]; painted: number[] };
  await page.evaluate(() => {
    const w = window as unknown as { __keyTimes: Times };
    w.__keyTimes = { work: [], frame: [], painted: [] };
    const after = (then: () => void) => {
      const channel = new MessageChannel();
      channel.port1.onmessage = then;
      channel.port2.postMessage(null);
    };
    window.addEventListener("keydown", () => {
      const start = performance.now();
      const times = w.__keyTimes;
      after(() => times.work.push(performance.now() - start));
      requestAnimationFrame(() => {
        times.frame.push(performance.now() - start);
        after(() => times.painted.push(performance.now() - start));
      });
    }, { capture: true });
  });
  const spots: Array<[string, number]> = [
    ["start", 16],
    ["middle", text.indexOf("\n\n", SIZE / 2) + 2],
    ["end", text.length],
  ];
  const keyRows: Array<[string, Times]> = [];
  for (const [name, at] of spots) {
    await handle.evaluate((d, pos) => {
      d.focus();
      d.select(pos);
    }, at);
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    await page.evaluate(() => ((window as unknown as { __keyTimes: Times }).__keyTimes = { work: [], frame: [], painted: [] }));
    for (let k = 0; k < KEYS; k++) {
      await page.keyboard.press(k % 8 === 7 ? "Backspace" : "x");
      await page.waitForFunction((n) => (window as unknown as { __keyTimes: Times }).__keyTimes.painted.length > n, k, { polling: "raf" });
    }
    keyRows.push([name, await page.evaluate(() => (window as unknown as { __keyTimes: Times }).__keyTimes)]);
  }

  const ratio = (value: number, target: number) => `${(value / target).toFixed(2)} of target ${value <= target ? "ok" : "OVER"}`;
  const row = (label: string, value: string, note = "") => console.log(`  ${label.padEnd(34)}${value.padStart(10)}   ${note}`);
  console.log(`Note editor on a ${text.length.toLocaleString("en")}-character note, Chromium`);
  row("open to first painted frame", `${median(opens).toFixed(1)} ms`, `median of ${OPEN_RUNS}, ${ratio(median(opens), TARGET.open)} (≤ ${TARGET.open} ms)`);
  for (const [name, times] of keyRows) {
    row(`key to next frame, ${name}: median`, `${median(times.frame).toFixed(1)} ms`, `${ratio(median(times.frame), TARGET.median)} (≤ ${TARGET.median} ms)`);
    row(`key to next frame, ${name}: p95`, `${p95(times.frame).toFixed(1)} ms`, `${ratio(p95(times.frame), TARGET.p95)} (≤ ${TARGET.p95} ms)`);
    row(`  its work: median / p95`, `${median(times.work).toFixed(1)} ms`, `/ ${p95(times.work).toFixed(1)} ms`);
    row(`  to the frame painted: median / p95`, `${median(times.painted).toFixed(1)} ms`, `/ ${p95(times.painted).toFixed(1)} ms`);
  }
  row("JS heap added by the open note", `${added.toFixed(1)} MB`, `${ratio(added, TARGET.heapMB)} (≤ ${TARGET.heapMB} MB); parsed to ${reach.toLocaleString("en")}`);
} finally {
  await browser.close();
  server.close();
}
