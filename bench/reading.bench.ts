// The reading view in Debian's Chromium: a 500,000-character note mixing every construct,
// from text to shown on screen, against its 150 ms budget; then until the parts away from the
// window are in too, and the main thread's CPU time for all of it.
// Run: node bench/run.mjs reading   (after `make web`, whose fonts the page uses)
import buildTestPages, { TEST_PAGES_DIR } from "../tests/harness/pages-setup";
import type { ReadingWindow } from "../tests/harness/pages/reading/door";
import { generatedNote } from "../web/editor/reading/reading-fixture";
// @ts-expect-error plain JavaScript module
import { startServer } from "../tools/serve.mjs";
import { launchBenchBrowser } from "./chromium";

const SIZE = 500_000;
const RUNS = 9;
const TARGET_MS = 150;

buildTestPages();
const server = await startServer({ mounts: { "/__pages__/": TEST_PAGES_DIR } });
const port = server.address().port;
const browser = await launchBenchBrowser(port);

try {
  const page = await browser.newPage({ viewport: { width: 1100, height: 760 } });
  await page.goto("http://zelno.localhost/__pages__/reading/");
  await page.waitForFunction(() => "__ZELNO_READING__" in window);
  await page.evaluate(() => document.fonts.ready);
  const text = generatedNote(SIZE);
  // The main thread's CPU time beside the wall clock: on a busy machine the wall clock also
  // counts the time other processes held the cores.
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Performance.enable");
  const cpu = async () => {
    const { metrics } = await cdp.send("Performance.getMetrics");
    return 1000 * (metrics.find((m) => m.name === "ThreadTime")?.value ?? NaN);
  };
  const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)]!;

  const parse: number[] = [];
  const build: number[] = [];
  const shown: number[] = [];
  const laidOut: number[] = [];
  const drawn: number[] = [];
  const complete: number[] = [];
  const cpuUsed: number[] = [];
  // Two warm-up runs, then the measured ones; each starts from an empty view.
  for (let i = 0; i < RUNS + 2; i++) {
    const step = await page.evaluate((t) => (window as unknown as ReadingWindow).__ZELNO_READING__.measure(t), text);
    await page.evaluate(async () => {
      (window as unknown as ReadingWindow).__ZELNO_READING__.show({ text: "" });
      await new Promise<void>((done) => requestAnimationFrame(() => done()));
    });
    const before = await cpu();
    const wall = await page.evaluate(async (t) => {
      const view = document.querySelector(".prose") as HTMLElement;
      const start = performance.now();
      (window as unknown as ReadingWindow).__ZELNO_READING__.show({ text: t });
      const built = performance.now();
      void view.offsetHeight;
      const laid = performance.now();
      await new Promise<void>((done) => requestAnimationFrame(() => done()));
      const drawn = performance.now();
      // The parts away from the window follow in slices; the view is busy until they are in.
      await new Promise<void>((done) => {
        if (!view.hasAttribute("aria-busy")) return done();
        new MutationObserver((_, observer) => {
          if (view.hasAttribute("aria-busy")) return;
          observer.disconnect();
          done();
        }).observe(view, { attributes: true, attributeFilter: ["aria-busy"] });
      });
      return { built: built - start, laid: laid - start, drawn: drawn - start, complete: performance.now() - start };
    }, text);
    const used = (await cpu()) - before;
    if (i < 2) continue;
    parse.push(step.parse);
    build.push(step.build);
    shown.push(wall.built);
    laidOut.push(wall.laid);
    drawn.push(wall.drawn);
    complete.push(wall.complete);
    cpuUsed.push(used);
  }
  const elements = await page.evaluate(() => document.querySelectorAll(".prose *").length);
  const row = (label: string, ms: number, target = "") => console.log(`  ${label.padEnd(36)}${ms.toFixed(1).padStart(8)} ms${target}`);
  const verdict = (ms: number) => `   target ≤ ${TARGET_MS} ms  ${ms <= TARGET_MS ? "ok" : "OVER"}`;
  console.log(`Reading view of a ${text.length.toLocaleString("en")}-character note (${elements.toLocaleString("en")} elements), median of ${RUNS}, Chromium`);
  row("parse alone", median(parse));
  row("build the detached DOM alone", median(build));
  row("parse + the parts near the window", median(shown));
  row("… + style and layout", median(laidOut));
  row("… until the next frame (shown)", median(drawn), verdict(median(drawn)));
  row("… until every part is in", median(complete));
  row("main-thread CPU, text to every part", median(cpuUsed));
} finally {
  await browser.close();
  server.close();
}
