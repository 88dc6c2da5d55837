// Typed-date parsing runs on every keystroke, so any input of up to 200 characters must parse
// in under 0.1 ms. Run: node -e 'import("vite").then((v) => v.runnerImport("./bench/dates.bench.ts"))'
import { parseDay, parseDayRange, parseMonth, parseTime } from "../web/core/dates/date-parse";

const today = "2026-03-14";
const BUDGET_MS = 0.1;

const ordinary = [
  "today",
  "jutri",
  "včeraj",
  "next week",
  "weekend",
  "četrtek",
  "+3 d",
  "+2w",
  "2026-04-01",
  "14. 3.",
  "2. 1. 2027",
  "29. 2.",
  "9.30",
  "maj 2027",
  "1. 10. – 31. 10.",
  "2026-03-01 - 2026-03-31",
  "20. 12. – 3. 1.",
];

// Long inputs shaped to make the patterns work hardest: blank runs, dots, dashes and digits.
const long = [
  "x".repeat(200),
  " ".repeat(200),
  `1${" ".repeat(198)}1`,
  "1. ".repeat(66) + "12",
  ".".repeat(200),
  "-".repeat(200),
  "- ".repeat(100),
  " -".repeat(100),
  "–".repeat(200),
  "1".repeat(200),
  `1.${" ".repeat(197)}1`,
  `+${"1".repeat(199)}`,
  `${"9".repeat(100)}:${"9".repeat(99)}`,
  "1. 10. – 31. 10. ".repeat(12).slice(0, 200),
  "2026-03-01 ".repeat(18).slice(0, 200),
  `a${"\t ".repeat(99)}b`,
];

const parsers: Array<[string, (text: string) => unknown]> = [
  ["day", (t) => parseDay(t, today)],
  ["day near", (t) => parseDay(t, today, "2026-12-20")],
  ["month", (t) => parseMonth(t, today)],
  ["time", (t) => parseTime(t)],
  ["day range", (t) => parseDayRange(t, today)],
];

/** Mean milliseconds per call, over enough calls to rise well above the timer's grain. */
function timePerCall(fn: (text: string) => unknown, text: string): number {
  let calls = 0;
  const start = performance.now();
  let elapsed = 0;
  while (elapsed < 20) {
    for (let i = 0; i < 100; i++) fn(text);
    calls += 100;
    elapsed = performance.now() - start;
  }
  return elapsed / calls;
}

function report(label: string, inputs: string[]): number {
  let worstOverall = 0;
  console.log(`\n${label} (${inputs.length} inputs, up to ${Math.max(...inputs.map((t) => t.length))} characters)`);
  console.log("parser      mean µs   worst µs   worst input");
  for (const [name, fn] of parsers) {
    const times = inputs.map((t) => timePerCall(fn, t));
    const mean = times.reduce((a, b) => a + b, 0) / times.length;
    // Let the engine compile every path first, so the figures are of steady typing.
for (let round = 0; round < 2000; round++) {
  for (const [, fn] of parsers) for (const text of [...ordinary, ...long]) fn(text);
}

const worst = Math.max(...times);
    const worstInput = inputs[times.indexOf(worst)] ?? "";
    worstOverall = Math.max(worstOverall, worst);
    console.log(
      `${name.padEnd(10)} ${(mean * 1000).toFixed(2).padStart(8)} ${(worst * 1000).toFixed(2).padStart(10)}   ${JSON.stringify(worstInput.slice(0, 24))}${worstInput.length > 24 ? "…" : ""}`,
    );
  }
  return worstOverall;
}

// Let the engine compile every path first, so the figures are of steady typing.
for (let round = 0; round < 2000; round++) {
  for (const [, fn] of parsers) for (const text of [...ordinary, ...long]) fn(text);
}

const worst = Math.max(report("Typical typed dates", ordinary), report("Long and awkward inputs", long));
console.log(
  `\nslowest single parse: ${(worst * 1000).toFixed(2)} µs = ${((worst / BUDGET_MS) * 100).toFixed(1)} % of the ${BUDGET_MS * 1000} µs budget` +
    (worst < BUDGET_MS ? "" : "  OVER BUDGET"),
);
