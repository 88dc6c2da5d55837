// Parsing the hash runs on every navigation and on every clock tick that moves today, so each
// hash of a realistic mix must parse in 0.05 ms or less. Run: node bench/run.mjs routes
import { parseLocation } from "../web/frame/routes/parse-location";

const TARGET_MS = 0.05;
const options = { today: "2026-03-04", phone: false, calendarView: "week" };

const mix = [
  "#/notes",
  "#/notes/weekly-review-2026-03",
  "#/notes/f/01jq3m8k2v9x4c7b6n5t0r1wyz",
  "#/notes/recipes%20%C5%BEgance?sheet=note/01jq3m8k2v9x4c7b6n5t0r1wyz",
  "#/todos",
  "#/todos/today",
  "#/todos/upcoming?q=dentist&tag=health",
  "#/todos/p/house-renovation",
  "#/todos/at/ljubljana-flat/x",
  "#/todos/01jq3m8k2v9x4c7b6n5t0r1wyz?sheet=todo/01jq3m8k2v9x4c7b6n5t0r1wyz",
  "#/calendar",
  "#/calendar/week/2026-03-02",
  "#/calendar/week/2026-03-04?sheet=event/01jq3m8k2v9x4c7b6n5t0r1wyz",
  "#/calendar/month/2026-03",
  "#/calendar/day/2026-02-30",
  "#/projects/house-renovation",
  "#/people/ana-novak",
  "#/places/ljubljana-flat",
  "#/invoices/2026/12",
  "#/inbox",
  "#/settings",
  "#/notes/%E0%A4%A/b",
  "#/drive/home/documents/2026/taxes",
  "",
];

function perHash(rounds: number): number {
  const start = performance.now();
  for (let round = 0; round < rounds; round++) for (const hash of mix) parseLocation(hash, options);
  return (performance.now() - start) / (rounds * mix.length);
}

// Let the engine compile every path first, so the figure is of a warm page.
perHash(2000);
const samples = Array.from({ length: 9 }, () => perHash(2000)).sort((a, b) => a - b);
const median = samples[4] ?? 0;
const slowest = samples.at(-1) ?? 0;

let worst = { hash: "", ms: 0 };
for (const hash of mix) {
  const start = performance.now();
  for (let i = 0; i < 5000; i++) parseLocation(hash, options);
  const ms = (performance.now() - start) / 5000;
  if (ms > worst.ms) worst = { hash, ms };
}

const verdict = (ms: number) => `${((ms / TARGET_MS) * 100).toFixed(1)} % of ${TARGET_MS} ms${ms <= TARGET_MS ? "" : "  OVER"}`;
console.log(`parseLocation over ${mix.length} hashes (pages, redirects, queries, bad escapes)`);
console.log(`  per hash, median of 9 runs   ${(median * 1000).toFixed(2).padStart(7)} µs   ${verdict(median)}`);
console.log(`  per hash, slowest run        ${(slowest * 1000).toFixed(2).padStart(7)} µs   ${verdict(slowest)}`);
console.log(`  slowest single hash          ${(worst.ms * 1000).toFixed(2).padStart(7)} µs   ${verdict(worst.ms)}   ${JSON.stringify(worst.hash)}`);
