// A 2-second splitter drag (120 frames) must cost at most 4 ms a frame and write the vault once,
// at its end. Run: node bench/run.mjs panes
import { availableParallelism, loadavg } from "node:os";
import { fileURLToPath } from "node:url";
import { svelte } from "@sveltejs/vite-plugin-svelte";
import { runnerImport } from "vite";

const FRAMES = 120;
const RUNS = 20;
const FRAME_BUDGET_MS = 4;

// The runes must run as they do in the page, so the measured module is compiled for the browser
// and takes Svelte's browser runtime.
const { module } = await runnerImport<typeof import("./panes-drag.svelte")>(fileURLToPath(new URL("./panes-drag.svelte.ts", import.meta.url)), {
  configFile: false,
  logLevel: "warn",
  plugins: [svelte({ configFile: false, compilerOptions: { runes: true }, dynamicCompileOptions: () => ({ generate: "client", dev: false }) })],
  // The module runner's own environment; Node's loader would take Svelte's server runtime.
  environments: { inline: { resolve: { noExternal: ["svelte", "esm-env"], conditions: ["browser", "production"] } } },
});

const fmt = (value: number) => (value >= 10 ? value.toFixed(1) : value.toFixed(4));
const verdict = (value: number, target: number) => `${((value / target) * 100).toFixed(0).padStart(4)} % of ${target} ms${value <= target ? "" : "  OVER"}`;
const sorted = (values: number[]) => [...values].sort((a, b) => a - b);

const runs = [];
for (let i = 0; i < RUNS; i++) runs.push(await module.dragRun(FRAMES));
const cold = runs[0]!;
const warm = runs.slice(1);
const perDrag = warm.map((run) => run.frames.reduce((a, b) => a + b, 0) / run.frames.length);
const frames = sorted(warm.flatMap((run) => run.frames));
const p99 = frames[Math.floor(frames.length * 0.99)] ?? 0;
const line = (label: string, value: number, target?: number) =>
  console.log(`${label.padEnd(40)} ${fmt(value).padStart(9)} ms${target === undefined ? "" : `   ${verdict(value, target)}`}`);

console.log(`${RUNS} drags of ${FRAMES} frames, the first one (cold engine) apart; load average ${loadavg()[0]!.toFixed(1)} on ${availableParallelism()} cores`);
line("frame, mean of the first drag", cold.frames.reduce((a, b) => a + b, 0) / FRAMES, FRAME_BUDGET_MS);
line("frame, mean of the slowest drag", Math.max(...perDrag), FRAME_BUDGET_MS);
line("frame, median drag's mean", sorted(perDrag)[perDrag.length >> 1]!, FRAME_BUDGET_MS);
line("frame, 99th percentile of all frames", p99, FRAME_BUDGET_MS);
// A single frame's worst is mostly the machine's scheduling and garbage collection.
line("frame, slowest single one", frames.at(-1) ?? 0);
line("end of drag with its write, median", sorted(runs.map((r) => r.end))[RUNS >> 1]!);
console.log(`reader runs per drag: ${cold.readerRuns} (seven readers once, then the dragged pane's at each frame that moved it)`);
const writes = runs.map((r) => `${r.savesDuring}/${r.savesAfter}`);
const once = runs.every((r) => r.savesDuring === 0 && r.savesAfter === 1);
console.log(`vault writes during / after each drag: ${[...new Set(writes)].join(", ")}   target: 0/1 ${once ? "(once, at its end)" : "  OVER"}`);
