// Cold start of the desktop host against its floor: the same web view showing an empty page
// from a custom scheme (bench/floor/floor.cpp). Both run in turn under one Xvfb, and both are
// timed the same way from outside, with nothing in the measured path: from exec to the frames
// that bench/floor/paint-watch grabs off the screen whenever the X server reports drawing.
//   first paint  the first frame of the window that is neither uniform nor what the screen
//                showed before (the floor's page is one colour of its own, so it counts)
//   settled      the last frame that changed more than 0.5% of the window before 3 s of calm
// Run after a build: node bench/run.mjs startup (STARTUP_RUNS=n to change the count).
// STARTUP_HOST=path times another build of the host in its place; STARTUP_BASELINE=path adds
// one more build, timed in the same rounds, so two builds compare under the same load.
import { execFileSync, spawn, type ChildProcess } from "node:child_process";
import { readFileSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { createInterface } from "node:readline";
import { fileURLToPath } from "node:url";
import { Desktop, HOST_BINARY, endProcesses, processesWith, stopProcess } from "../tests/host/desktop";

const RUNS = Number(process.env.STARTUP_RUNS ?? 7);
const QUIET_MS = 3000;
const LIMIT_MS = 30_000;
const SETTLE_SHARE = 0.005;
const ROOT = fileURLToPath(new URL("..", import.meta.url));
const BUILD = join(ROOT, "build");
const FLOOR_BINARY = join(BUILD, "bench/floor/startup-floor");
const WATCH_BINARY = join(BUILD, "bench/floor/paint-watch");
// The floor page's background (bench/floor/floor.cpp), as the watcher prints it.
const FLOOR_COLOUR = "204a87";

interface Frame {
  at: number;
  changed: number;
  pixels: number;
  background: number;
  uniform: boolean;
  colour: string;
}

interface Run {
  window: number;
  firstPaint: number;
  settled: number;
  frames: number;
  /** The floor's own marks, in ms after exec. */
  marks: Record<string, number>;
}

interface Subject {
  name: string;
  title: string;
  binary: string;
}

const BASELINE = process.env["STARTUP_BASELINE"];
const SUBJECTS: Subject[] = [
  { name: "floor", title: "Orlu Floor", binary: FLOOR_BINARY },
  { name: "host", title: "Orlu Notes", binary: process.env["STARTUP_HOST"] ?? HOST_BINARY },
  ...(BASELINE ? [{ name: "baseline", title: "Orlu Notes", binary: BASELINE }] : []),
];

function buildPrograms(): void {
  const build = (target: string) => execFileSync("cmake", ["--build", BUILD, "--target", target], { stdio: "pipe" });
  try {
    build("startup-floor");
  } catch {
    // A build folder configured before the targets existed: configure it again.
    execFileSync("cmake", ["-S", ROOT, "-B", BUILD], { stdio: "pipe" });
    build("startup-floor");
  }
  try {
    build("paint-watch");
  } catch {
    throw new Error("paint-watch did not build: it needs the X11 and XDamage headers (libx11-dev, libxdamage-dev)");
  }
}

function median(values: number[]): number {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)]!;
}

const nowUs = () => Number(process.hrtime.bigint() / 1000n);

function lines(child: ChildProcess, onLine: (words: string[]) => void): void {
  createInterface({ input: child.stdout! }).on("line", (line) => onLine(line.trim().split(/\s+/)));
}

function isPainted(frame: Frame): boolean {
  if (frame.background < frame.pixels * 0.01) return false;
  return !frame.uniform || frame.colour === FLOOR_COLOUR;
}

async function measure(desktop: Desktop, subject: Subject, label: string, log: string[]): Promise<Run> {
  const watcher = spawn(WATCH_BINARY, [subject.title], { env: desktop.env(), stdio: ["ignore", "pipe", "inherit"] });
  const frames: Frame[] = [];
  let window = NaN;
  let ready: () => void = () => {};
  const watching = new Promise<void>((resolve, reject) => {
    ready = resolve;
    watcher.once("exit", (code) => reject(new Error(`paint-watch exited with ${code}`)));
  });
  let lastChange = 0;
  let onFrame: () => void = () => {};
  lines(watcher, (words) => {
    if (words[0] === "ready") ready();
    if (words[0] === "window") window = Number(words[1]);
    if (words[0] !== "frame") return;
    const [at = 0, changed = 0, pixels = 0, background = 0, uniform = 0] = words.slice(1, 6).map(Number);
    frames.push({ at, changed, pixels, background, uniform: uniform === 1, colour: words[6]! });
    if (changed > pixels * SETTLE_SHARE) lastChange = at;
    onFrame();
  });
  await watching;

  const mark = `ORLU_STARTUP_RUN=${label}`;
  const [name, value] = mark.split("=") as [string, string];
  const started = nowUs();
  const program = spawn(subject.binary, [], { env: desktop.env({ [name]: value }), stdio: ["ignore", "pipe", "ignore"] });
  const marks: Record<string, number> = {};
  lines(program, (words) => {
    if (words.length === 2 && /^\d+$/.test(words[1]!)) marks[words[0]!] = (Number(words[1]) - started) / 1000;
  });

  // Ends on the frames' own events; the timer only notices calm, which no event reports.
  await new Promise<void>((resolve, reject) => {
    const check = () => {
      const now = nowUs();
      if (program.exitCode !== null) reject(new Error(`${subject.name} exited with ${program.exitCode}`));
      else if (frames.some(isPainted) && now - lastChange > QUIET_MS * 1000) resolve();
      else if (now - started < LIMIT_MS * 1000) return;
      else if (frames.some(isPainted)) {
        // Still moving: "settled" is then the last change seen, and the frame log shows why.
        log.push(`# ${label}: still changing after ${LIMIT_MS} ms`);
        resolve();
      } else reject(new Error(`${subject.name}: nothing painted within ${LIMIT_MS} ms`));
      clearInterval(calm);
      onFrame = () => {};
    };
    const calm = setInterval(check, 100);
    onFrame = check;
  });

  await stopProcess(program);
  await endProcesses(() => processesWith(mark), `${subject.name}'s processes to exit`);
  await stopProcess(watcher);

  const ms = (at: number) => (at - started) / 1000;
  const first = frames.find(isPainted)!;
  const last = [...frames].reverse().find((frame) => frame.changed > frame.pixels * SETTLE_SHARE) ?? first;
  log.push(`# ${label}: exec at ${started} µs`);
  for (const frame of frames) {
    log.push(
      `${ms(frame.at).toFixed(1)} ms changed ${frame.changed} background ${frame.background} of ${frame.pixels}` +
        ` uniform ${frame.uniform} #${frame.colour}${frame === first ? "  <- first paint" : ""}${frame === last ? "  <- settled" : ""}`,
    );
  }
  return { window: ms(window), firstPaint: ms(first.at), settled: ms(Math.max(last.at, first.at)), frames: frames.length, marks };
}

buildPrograms();
const load = readFileSync("/proc/loadavg", "utf8").split(" ").slice(0, 3).join(" ");
const desktop = new Desktop();
await desktop.start();
const runs = new Map<string, Run[]>(SUBJECTS.map((subject) => [subject.name, []]));
const log: string[] = [];
try {
  // One untimed run each first: the host's makes the vault that every timed run then opens,
  // and both fill the file cache.
  for (const subject of SUBJECTS) await measure(desktop, subject, `${subject.name}-warm-up`, log);
  for (let round = 0; round < RUNS; round++) {
    for (const subject of SUBJECTS) runs.get(subject.name)!.push(await measure(desktop, subject, `${subject.name}-${round}`, log));
  }
} finally {
  await desktop.stop();
}
const logFile = join(tmpdir(), "orlu-startup-frames.txt");
writeFileSync(logFile, log.join("\n") + "\n");

const figure = (values: number[]) => `${median(values).toFixed(0).padStart(6)} ms`;
const of = (name: string, pick: (run: Run) => number) => runs.get(name)!.map(pick);
console.log(`Start-up against its floor, exec → frames on screen, median of ${RUNS} (load average before: ${load})`);
// The best run beside the median: on a shared machine it is the figure load disturbs least.
const best = (values: number[]) => `${Math.min(...values).toFixed(0).padStart(6)} ms`;
console.log(`                  window    first paint    settled   best: first paint    settled`);
for (const { name } of SUBJECTS) {
  const first = of(name, (run) => run.firstPaint);
  const settled = of(name, (run) => run.settled);
  console.log(
    `  ${name.padEnd(8)} ${figure(of(name, (run) => run.window))} ${figure(first)}  ${figure(settled)}         ${best(first)}  ${best(settled)}`,
  );
}
const ratio = (name: string, pick: (run: Run) => number) => (median(of(name, pick)) / median(of("floor", pick))).toFixed(2);
for (const name of SUBJECTS.slice(1).map((subject) => subject.name)) {
  console.log(
    `  ${name} / floor, first paint: ${ratio(name, (run) => run.firstPaint)}×; settled: ${ratio(name, (run) => run.settled)}× (target ≤ 1.5×)`,
  );
}
for (const subject of SUBJECTS.slice(1)) console.log(`  ${subject.name}: ${subject.binary}`);
const floorMarks = (key: string) => of("floor", (run) => run.marks[key] ?? NaN).filter((value) => !Number.isNaN(value));
if (floorMarks("load-finished").length > 0) {
  console.log(
    `  floor's own marks: load-finished ${figure(floorMarks("load-finished")).trim()}, next frame painted ${figure(floorMarks("after-paint")).trim()}`,
  );
}
for (const { name } of SUBJECTS) {
  console.log(`    ${name} first paint runs: ${of(name, (run) => run.firstPaint).map((t) => t.toFixed(0)).join(", ")} ms`);
  console.log(`    ${name} settled runs:     ${of(name, (run) => run.settled).map((t) => t.toFixed(0)).join(", ")} ms`);
}
console.log(`  load average after: ${readFileSync("/proc/loadavg", "utf8").split(" ").slice(0, 3).join(" ")}`);
console.log(`  every frame: ${logFile}`);
