// Switching between two open tabs of pane 1 in the built app on the 20000-record vault, in
// Debian's Chromium: from the click on the other tab to the first frame painted with that note's
// title and text (≤ 50 ms). Six more switches are then traced and profiled: where the main
// thread's time goes.
// Run: node bench/run.mjs workspace   (after `make web`)
// BENCH_UNMINIFIED=1 bundles the app unminified into build/bench-dist first and runs on that,
// so the profile's function names are readable; its figures are not the product's. BENCH_SAVE=1
// keeps the traced switches in build/workspace-switch.trace.json and .cpuprofile.
import { readdir, readFile, writeFile } from "node:fs/promises";
import { resolve } from "node:path";
import { fileURLToPath } from "node:url";
import type { Page } from "playwright-core";
import { build } from "vite";
import { launchApp, openApp, seedVault, type SeededNote } from "./app-vault";

const EACH_WAY = 15;
const WARM_UPS = 2;
const TRACED = 6;
const BUDGET_MS = 50;
const PANE = 'section[data-tab-pane="1"]';

const root = fileURLToPath(new URL("..", import.meta.url));
let dir: string | undefined;
if (process.env.BENCH_UNMINIFIED) {
  dir = resolve(root, "build/bench-dist");
  await build({ configFile: resolve(root, "vite.config.ts"), logLevel: "warn", build: { outDir: dir, emptyOutDir: true, minify: false } });
}

interface Switch {
  /** Click to the animation frame that first has the note. */
  frame: number;
  /** Click to that frame painted. */
  painted: number;
  /** Pointer press to that frame painted. */
  fromPress: number;
  frames: number;
}

type Probe = {
  expect: SeededNote | null;
  pressed: number;
  results: Switch[];
  shows(note: SeededNote): boolean;
};

/** In the page: times each armed click on a pane 1 tab until the expected note is painted. */
function installProbe(page: Page, pane: string): Promise<void> {
  return page.evaluate((pane) => {
    const probe: Probe = {
      expect: null,
      pressed: 0,
      results: [],
      // The note's title in the title field, and its text in the editor of that same note.
      shows(note) {
        const section = document.querySelector(pane);
        const title = section?.querySelector<HTMLInputElement>('[aria-label="Title"]');
        if (!title || (title.value ?? title.textContent) !== note.title) return false;
        const article = title.closest("article") ?? section!.querySelector("article");
        const content = article?.querySelector(".surface")?.shadowRoot?.querySelector(".cm-content") ?? article?.querySelector(".cm-content");
        return !!content?.textContent?.includes(note.snippet);
      },
    };
    (window as unknown as { __switchProbe: Probe }).__switchProbe = probe;
    // A message posted in a frame's callbacks arrives once that frame is painted.
    const afterPaint = (then: () => void) => {
      const channel = new MessageChannel();
      channel.port1.onmessage = then;
      channel.port2.postMessage(null);
    };
    window.addEventListener("pointerdown", () => (probe.pressed = performance.now()), true);
    window.addEventListener(
      "click",
      (event) => {
        const note = probe.expect;
        if (!note || !(event.target instanceof Element) || !event.target.closest(`${pane} .note-tab`)) return;
        probe.expect = null;
        const start = performance.now();
        const pressed = probe.pressed;
        performance.mark("switch-start");
        let frames = 0;
        const frame = () => {
          frames++;
          if (!probe.shows(note)) return void requestAnimationFrame(frame);
          const frameAt = performance.now();
          afterPaint(() => {
            const now = performance.now();
            performance.mark("switch-painted");
            probe.results.push({ frame: frameAt - start, painted: now - start, fromPress: now - pressed, frames });
          });
        };
        requestAnimationFrame(frame);
      },
      true,
    );
  }, pane);
}

async function shown(page: Page, note: SeededNote): Promise<void> {
  await page.waitForFunction((n) => (window as unknown as { __switchProbe: Probe }).__switchProbe.shows(n), note, { polling: "raf", timeout: 60_000 });
}

/** Clicks `to`'s tab and resolves the switch's times once the note is painted. */
async function switchTo(page: Page, to: SeededNote): Promise<Switch> {
  const count = await page.evaluate((note) => {
    const probe = (window as unknown as { __switchProbe: Probe }).__switchProbe;
    probe.expect = note;
    return probe.results.length;
  }, to);
  await page.locator(`${PANE} .note-tab[data-tab-id="${to.id}"]`).click();
  await page.waitForFunction((n) => (window as unknown as { __switchProbe: Probe }).__switchProbe.results.length > n, count, {
    polling: "raf",
    timeout: 30_000,
  });
  const result = await page.evaluate(() => (window as unknown as { __switchProbe: Probe }).__switchProbe.results.at(-1)!);
  // A reader looks at a note before switching back: let its background work finish.
  await page.evaluate(() => new Promise((done) => requestIdleCallback(done, { timeout: 2000 })));
  return result;
}

interface TraceEvent {
  name: string;
  ph: string;
  pid: number;
  tid: number;
  ts: number;
  dur?: number;
  /** The thread's CPU time in the event. */
  tdur?: number;
}

interface Span {
  from: number;
  to: number;
}

/**
 * The main thread's CPU time over each traced switch, in all and per trace event (an event's
 * own time leaves out the events inside it). CPU time, unlike the wall clock, is not
 * inflated while a busy machine runs other processes.
 */
function mainThread(trace: { traceEvents: TraceEvent[] }): { spans: Span[]; own: Map<string, number>; cpu: number[] } {
  const events = trace.traceEvents;
  const starts = events.filter((e) => e.name === "switch-start");
  const ends = events.filter((e) => e.name === "switch-painted");
  if (starts.length === 0 || starts.length !== ends.length) throw new Error("The trace lacks the switch marks");
  const spans = starts.map((start, i) => ({ from: start.ts, to: ends[i]!.ts }));
  const overlap = (e: TraceEvent, s: Span) => Math.max(0, Math.min(e.ts + e.dur!, s.to) - Math.max(e.ts, s.from));
  const thread = events.filter((e) => e.pid === starts[0]!.pid && e.tid === starts[0]!.tid && e.ph === "X" && e.dur! > 0);
  thread.sort((x, y) => x.ts - y.ts || y.dur! - x.dur!);

  const own = new Map<string, number>();
  const cpu = spans.map(() => 0);
  const stack: Array<{ event: TraceEvent; inner: number }> = [];
  const close = (t: number) => {
    while (stack.length && stack.at(-1)!.event.ts + stack.at(-1)!.event.dur! <= t) {
      const { event, inner } = stack.pop()!;
      const time = event.tdur ?? event.dur!;
      if (stack.length) stack.at(-1)!.inner += time;
      // Shared out by how much of the event each switch covers.
      const share = spans.reduce((sum, s) => sum + overlap(event, s), 0) / event.dur!;
      if (share > 0) own.set(event.name, (own.get(event.name) ?? 0) + (Math.max(0, time - inner) * share) / 1000);
      if (stack.length === 0) spans.forEach((s, i) => (cpu[i]! += (time * overlap(event, s)) / event.dur! / 1000));
    }
  };
  for (const event of thread) {
    close(event.ts);
    stack.push({ event, inner: 0 });
  }
  close(Infinity);
  return { spans, own, cpu };
}

interface Profile {
  nodes: Array<{ id: number; callFrame: { functionName: string; url: string; lineNumber: number; columnNumber: number } }>;
  startTime: number;
  samples?: number[];
  timeDeltas?: number[];
}

/** A bundle line's source module, from the path comments an unminified bundle opens each module with. */
async function moduleFinder(dir: string | undefined): Promise<(url: string, line: number) => string | null> {
  if (!dir) return () => null;
  const cache = new Map<string, Array<[number, string]>>();
  const scripts = (await readdir(resolve(dir, "assets"))).filter((name) => name.endsWith(".js"));
  for (const url of scripts) {
    const lines = (await readFile(resolve(dir, "assets", url), "utf8")).split("\n");
    const starts: Array<[number, string]> = [];
    lines.forEach((text, i) => {
      const match = /^\/\/ ((?:node_modules|web)\/\S+)$/.exec(text);
      if (match) starts.push([i, match[1]!]);
    });
    cache.set(url, starts);
  }
  return (url, line) => {
    const starts = cache.get(url.split("/").pop() ?? "");
    if (!starts) return null;
    let found: string | null = null;
    for (const [at, path] of starts) {
      if (at > line) break;
      found = path;
    }
    return found;
  };
}

/**
 * Shares of the profile's samples inside the spans: self by function and by module, and by
 * function including its callees (app and library functions only, not Svelte's runtime). Counts,
 * not sample gaps, since a gap after a stall of the whole process would carry the stall.
 */
function sampleShares(profile: Profile, spans: Span[], moduleOf: (url: string, line: number) => string | null) {
  const frames = new Map(profile.nodes.map((n) => [n.id, n.callFrame]));
  const parents = new Map<number, number>();
  for (const node of profile.nodes as Array<{ id: number; children?: number[] }>) for (const child of node.children ?? []) parents.set(child, node.id);
  const place = (id: number) => {
    const frame = frames.get(id)!;
    const file = frame.url.split("/").pop() || "";
    return {
      name: `${frame.functionName || "(anonymous)"}${file ? ` ${file}:${frame.lineNumber + 1}` : ""}`,
      module: file ? (moduleOf(frame.url, frame.lineNumber) ?? file) : frame.functionName || "(native)",
    };
  };
  const self = new Map<string, number>();
  const modules = new Map<string, number>();
  const inclusive = new Map<string, number>();
  const bump = (map: Map<string, number>, key: string) => map.set(key, (map.get(key) ?? 0) + 1);
  const deltas = profile.timeDeltas ?? [];
  let at = profile.startTime;
  let count = 0;
  (profile.samples ?? []).forEach((id, i) => {
    at += deltas[i] ?? 0;
    if (!spans.some((s) => at >= s.from && at <= s.to)) return;
    count++;
    const leaf = place(id);
    bump(self, leaf.name);
    bump(modules, leaf.module);
    const seen = new Set<string>();
    for (let node: number | undefined = id; node !== undefined; node = parents.get(node)) {
      const { name, module } = place(node);
      if (seen.has(name) || !/^(web|node_modules)\//.test(module) || module.startsWith("node_modules/svelte/")) continue;
      seen.add(name);
      const line = frames.get(node)!.lineNumber + 1;
      bump(inclusive, `${name.split(" ")[0]} ${module.replace(/^node_modules\//, "").replace(/\/dist\/index\.js$/, "")}, bundle line ${line}`);
    }
  });
  const share = (map: Map<string, number>) => new Map([...map].map(([key, n]) => [key, n / Math.max(1, count)]));
  return { count, self: share(self), modules: share(modules), inclusive: share(inclusive) };
}

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)]!;
const p95 = (values: number[]) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.ceil(values.length * 0.95) - 1)]!;
const ms = (value: number) => `${value.toFixed(1)} ms`;
const verdict = (value: number) => `${(value / BUDGET_MS).toFixed(2)} of ${BUDGET_MS} ms ${value <= BUDGET_MS ? "ok" : "OVER"}`;
const row = (label: string, value: string, note = "") => console.log(`  ${label.padEnd(38)}${value.padStart(10)}   ${note}`);

const app = await launchApp(dir ? { dir } : {});
const { page, browser } = app;
try {
  const vault = await seedVault(page);
  const [a, b] = vault.longest as [SeededNote, SeededNote];
  const load = await openApp(page, a.route);
  await installProbe(page, PANE);
  await shown(page, a);
  await page.evaluate((route) => (location.hash = route), b.route);
  await shown(page, b);
  for (const note of [a, b]) await page.locator(`${PANE} .note-tab[data-tab-id="${note.id}"]`).waitFor();

  for (let i = 0; i < WARM_UPS; i++) {
    await switchTo(page, a);
    await switchTo(page, b);
  }
  const runs: Switch[] = [];
  for (let i = 0; i < EACH_WAY; i++) {
    runs.push(await switchTo(page, a));
    runs.push(await switchTo(page, b));
  }

  // A few more switches, traced and profiled.
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Profiler.enable");
  await cdp.send("Profiler.setSamplingInterval", { interval: 100 });
  await browser.startTracing(page, { categories: ["devtools.timeline", "disabled-by-default-devtools.timeline", "blink.user_timing", "v8"] });
  await cdp.send("Profiler.start");
  const traced: Switch[] = [];
  for (let i = 0; i < TRACED / 2; i++) traced.push(await switchTo(page, a), await switchTo(page, b));
  const { profile } = (await cdp.send("Profiler.stop")) as unknown as { profile: Profile };
  const traceText = (await browser.stopTracing()).toString("utf8");
  const trace = JSON.parse(traceText);
  if (process.env.BENCH_SAVE) {
    // For DevTools' Performance panel: the trace and the CPU profile of the traced switches.
    await writeFile(resolve(root, "build/workspace-switch.trace.json"), traceText);
    await writeFile(resolve(root, "build/workspace-switch.cpuprofile"), JSON.stringify(profile));
  }

  const column = (pick: (s: Switch) => number) => runs.map(pick);
  console.log(
    `Tab switch in pane 1, ${vault.records}-record vault (${vault.sealedMiB.toFixed(1)} MiB sealed), Chromium; ` +
      `${runs.length} switches between the two longest notes (${a.length.toLocaleString("en")} and ${b.length.toLocaleString("en")} characters)`,
  );
  row("click to first paint: median", ms(median(column((s) => s.painted))), verdict(median(column((s) => s.painted))));
  row("click to first paint: p95", ms(p95(column((s) => s.painted))), verdict(p95(column((s) => s.painted))));
  row("click to first paint: max", ms(Math.max(...column((s) => s.painted))), verdict(Math.max(...column((s) => s.painted))));
  row("  click to its frame's start: median / p95", ms(median(column((s) => s.frame))), `/ ${ms(p95(column((s) => s.frame)))}   (script)`);
  row("  that frame to painted: median / p95", ms(median(column((s) => s.painted - s.frame))), `/ ${ms(p95(column((s) => s.painted - s.frame)))}   (style, layout, paint)`);
  row("  press to first paint: median / p95", ms(median(column((s) => s.fromPress))), `/ ${ms(p95(column((s) => s.fromPress)))}`);
  row("  frames until the note showed: max", String(Math.max(...column((s) => s.frames))));
  console.log(`  every switch, in order (ms): ${column((s) => s.painted).map((v) => v.toFixed(0)).join(" ")}`);
  row("app load to the workspace", `${load} ms`, "(read, unseal and open the vault, first render)");

  const { spans, own, cpu } = mainThread(trace);
  console.log(
    `${spans.length} switches traced: first paint median ${ms(median(traced.map((s) => s.painted)))} with tracing on; ` +
      `main-thread CPU per switch median ${ms(median(cpu))} (${cpu.map((v) => v.toFixed(0)).join(" ")})`,
  );
  console.log("  The main thread's CPU time per switch, by trace event (own time):");
  [...own].sort((x, y) => y[1] - x[1]).slice(0, 10).forEach(([name, value]) => row(`  ${name}`, ms(value / spans.length)));
  const shares = sampleShares(profile, spans, await moduleFinder(dir));
  const cpuMedian = median(cpu);
  const topShares = (map: Map<string, number>, count: number) =>
    [...map].sort((x, y) => y[1] - x[1]).slice(0, count).forEach(([name, part]) =>
      row(`  ${name.slice(0, 64)}`, `${(part * 100).toFixed(1)} %`, `≈ ${ms(part * cpuMedian)}`));
  console.log(`  Profile samples in these switches (${shares.count}), self, by function${dir ? "" : " (minified: BENCH_UNMINIFIED=1 names them)"}:`);
  topShares(shares.self, 14);
  if (dir) {
    console.log("  by module:");
    topShares(shares.modules, 10);
    console.log("  with callees, app and library functions:");
    topShares(shares.inclusive, 16);
  }
  if (app.errors.length) console.log(`Page errors: ${app.errors.join("; ")}`);
} finally {
  await app.close();
}
