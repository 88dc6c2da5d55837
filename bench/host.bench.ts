// The desktop host: cold start to first page, binary size, resident memory.
// Run after a build: node -e 'import("vite").then((v) => v.runnerImport("./bench/host.bench.ts"))'
import { execFileSync } from "node:child_process";
import { readFileSync, readdirSync, statSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { Desktop, HOST_BINARY } from "../tests/host/desktop";
import { HostSession } from "../tests/host/webdriver";

const RUNS = 5;

function median(values: number[]): number {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)]!;
}

function descendants(pid: number): number[] {
  const all = readdirSync("/proc").filter((name) => /^\d+$/.test(name));
  const children = all.filter((name) => {
    try {
      return readFileSync(`/proc/${name}/stat`, "utf8").split(") ")[1]!.split(" ")[1] === String(pid);
    } catch {
      return false;
    }
  });
  return children.flatMap((child) => [Number(child), ...descendants(Number(child))]);
}

function residentKiB(pid: number): number {
  try {
    return Number(/VmRSS:\s+(\d+)/.exec(readFileSync(`/proc/${pid}/status`, "utf8"))?.[1] ?? 0);
  } catch {
    return 0;
  }
}

function command(pid: number): string {
  try {
    return readFileSync(`/proc/${pid}/comm`, "utf8").trim();
  } catch {
    return "?";
  }
}

const desktop = new Desktop();
await desktop.start();
const startTimes: number[] = [];
let memory: Array<[string, number]> = [];
try {
  for (let run = 0; run < RUNS; run++) {
    const host = new HostSession(desktop);
    const started = performance.now();
    await host.start();
    await host.waitForApp();
    await host.execute("return document.fonts.ready.then(() => true)");
    startTimes.push(performance.now() - started);
    if (run === RUNS - 1) {
      await new Promise((r) => setTimeout(r, 1000));
      const [pid] = host.hostPids();
      if (pid) {
        memory = [[`host (${command(pid)})`, residentKiB(pid)]];
        for (const child of descendants(pid)) memory.push([command(child), residentKiB(child)]);
      }
    }
    await host.stop();
  }
} finally {
  await desktop.stop();
}

const stripped = join(tmpdir(), "orlu-notes-stripped");
execFileSync("strip", ["-o", stripped, HOST_BINARY]);
const mib = (bytes: number) => (bytes / 1024 / 1024).toFixed(2);

console.log("Desktop host");
// Measured from the driver's "new session" (which launches the host) to the app page with its
// fonts ready, so the figure includes the driver's handshake: an upper bound.
console.log(`  cold start to first page, median of ${RUNS}: ${median(startTimes).toFixed(0)} ms`);
console.log(`    runs: ${startTimes.map((t) => t.toFixed(0)).join(", ")} ms`);
console.log(`  binary: ${mib(statSync(HOST_BINARY).size)} MiB (${mib(statSync(stripped).size)} MiB stripped)`);
console.log("  resident memory after start:");
for (const [name, kib] of memory) console.log(`    ${name.padEnd(24)} ${(kib / 1024).toFixed(1)} MiB`);
const total = memory.reduce((sum, [, kib]) => sum + kib, 0);
console.log(`    ${"all processes".padEnd(24)} ${(total / 1024).toFixed(1)} MiB`);
