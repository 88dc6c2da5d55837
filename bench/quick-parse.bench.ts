// The quick parse runs on every keystroke of a quick-add line, so any line of up to 200
// characters must parse in at most 0.2 ms with the vault state's lookup maps built.
// Run: node bench/run.mjs quick-parse
import { buildVaultState, quickParse, type VaultRecord } from "../web/core/index";
import { FULL_VAULT, generateVault } from "./generate-vault";

const TODAY = "2026-03-14";
const BUDGET_MS = 0.2;
const ROUNDS = 3000;

const doc = generateVault(1, FULL_VAULT);
const stamp = "2026-01-01T09:00:00";
const base = { aliases: [], archived: null, created: stamp, createdBy: "manual", updated: stamp, updatedBy: "manual" };
const tagged: VaultRecord[] = [];
for (const [i, tag] of ["home", "cottage", "office", "flat-ljubljana", "vikendica", "garage"].entries()) {
  tagged.push({ ...base, id: `place:bench-${i}`, type: "place", slug: tag, title: tag, folder: "folder:wiki-places", tag });
}
for (const [i, tag] of ["acme", "garden", "roof-repair", "book", "website", "taxes-2026", "boat"].entries()) {
  tagged.push({ ...base, id: `project:bench-${i}`, type: "project", slug: tag, title: tag, folder: "folder:wiki-projects", tag });
}
const state = buildVaultState([...doc.recs, ...tagged], doc.bodies, doc.meta.rev);
const people = state.recordsOfType("person");
const handle = String(people[0]?.["handle"] ?? "ana");
const name = String(people[1]?.title ?? "Ana Novak").split(" ")[0] ?? "Ana";
state.lookup();
quickParse(`warm ${name}`, TODAY, state);

const fill = (text: string) => text.repeat(Math.ceil(200 / text.length)).slice(0, 200);
const KINDS: Array<[string, string[]]> = [
  ["typical todo", ["Call Alex #home fri 17:00 remind 1h", "pay rent every month due 1. 4.", `meet @${handle} #acme tomorrow 9:00`]],
  ["Slovenian", ["kosilo pet 12:00 za 1,5h", "opomni ob 8.30 zalij rože jutri", "plačaj najemnino vsak mesec rok 1. 4. 2027"]],
  ["plain words", ["Buy milk and bread", fill("garden kitchen meeting budget river window ")]],
  ["suggestion", [`lunch with ${name} on the river`, fill(`call ${name.toLowerCase()} about the roof `)]],
  [
    "long todo, 200 chars",
    [fill(`Call ${name} #home fri 17:00 remind 1h for 45 min every week due 14. 3. 2027 @${handle} #nope `)],
  ],
  ["note", [fill("note: ideas for spring #garden tomorrow @" + handle + " ")]],
  [
    "awkward, 200 chars",
    [
      fill("1. "),
      fill("#a "),
      fill(`@${handle} `),
      fill("remind "),
      fill("for 1 "),
      fill("14. 3. 2026 "),
      fill("9:00 "),
      fill("next "),
      ".".repeat(200),
      "x".repeat(200),
      fill("!?"),
      " ".repeat(200),
    ],
  ],
];

// Single calls are timed, so the rare collector pause of a 20000-record heap shows only past p99.
// Let the engine compile every path first, so the figures are of steady typing.
for (let round = 0; round < 300; round++) for (const [, lines] of KINDS) for (const line of lines) quickParse(line, TODAY, state);

const pct = (sorted: number[], p: number) => sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * p))] ?? 0;
const us = (ms: number) => (ms * 1000).toFixed(1).padStart(8);

console.log(`vault: ${state.recs.size} records, ${people.length} people, ${tagged.length} tagged places and projects`);
console.log(`${"line kind".padEnd(22)} lines  median µs     p95 µs     p99 µs`);
let worst = 0;
for (const [kind, lines] of KINDS) {
  const times: number[] = [];
  for (let round = 0; round < ROUNDS; round++) {
    for (const line of lines) {
      const start = performance.now();
      quickParse(line, TODAY, state);
      times.push(performance.now() - start);
    }
  }
  times.sort((a, b) => a - b);
  const p95 = pct(times, 0.95);
  worst = Math.max(worst, p95);
  console.log(`${kind.padEnd(22)} ${String(lines.length).padStart(5)} ${us(pct(times, 0.5))} ${us(p95)} ${us(pct(times, 0.99))}`);
}
console.log(
  `\nslowest p95: ${us(worst).trim()} µs = ${((worst / BUDGET_MS) * 100).toFixed(1)} % of the ${BUDGET_MS * 1000} µs budget` +
    (worst <= BUDGET_MS ? "" : "  OVER BUDGET"),
);
