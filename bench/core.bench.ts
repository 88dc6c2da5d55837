// The data core on a full vault (20000 records, 10000 bodies, about 50 MB of Markdown):
// loading and building the vault state, applying one change, and the derived views.
// Run: node bench/run.mjs core   (or: make bench)
import { applyChanges, buildVaultState, loadDocument, type VaultRecord, type VaultState } from "../web/core/index";
import { FULL_VAULT, generateVault } from "./generate-vault";

const ms = (start: number) => performance.now() - start;
const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)] ?? 0;
const fmt = (value: number) => (value >= 10 ? value.toFixed(0) : value >= 0.1 ? value.toFixed(2) : value.toFixed(4));
const verdict = (value: number, target: number) => `${((value / target) * 100).toFixed(0).padStart(4)} % of ${target} ms${value <= target ? "" : "  OVER"}`;

function line(label: string, value: number, target?: number): void {
  console.log(`${label.padEnd(44)} ${fmt(value).padStart(9)} ms${target === undefined ? "" : `   ${verdict(value, target)}`}`);
}

let start = performance.now();
const doc = generateVault(1, FULL_VAULT);
const text = JSON.stringify(doc);
const markdown = doc.bodies.reduce((n, [, body]) => n + body.length, 0);
console.log(
  `vault: ${doc.recs.length} records, ${doc.bodies.length} bodies, ${(markdown / 1e6).toFixed(1)} M characters of Markdown, ` +
    `${(text.length / 1e6).toFixed(1)} MB as JSON (generated in ${fmt(ms(start))} ms)\n`,
);

// Each run loads its own parsed copy, as an unlock would.
function load(): { state: VaultState; took: number; validate: number } {
  const input = JSON.parse(text) as unknown;
  const t0 = performance.now();
  const { document } = loadDocument(input);
  const validate = ms(t0);
  const state = buildVaultState(document.recs, document.bodies, document.meta.rev);
  return { state, took: ms(t0), validate };
}

const cold = load();
line("load + build, first run (cold engine)", cold.took, 500);
line("  of which validation", cold.validate);
const runs = Array.from({ length: 5 }, load);
line("load + build, median of 5 more", median(runs.map((r) => r.took)), 500);
line("  of which validation", median(runs.map((r) => r.validate)));

// Bodies are hashed when their hash is first read; this is what reading all of them costs.
start = performance.now();
let hashed = 0;
for (const hash of cold.state.etags.values()) hashed += hash.length;
line("hash every body (first read of all etags)", ms(start));
start = performance.now();
for (const hash of cold.state.etags.values()) hashed += hash.length;
line("read every etag again", ms(start));

const VIEWS: [string, (s: VaultState) => unknown][] = [
  ["records of type (byType)", (s) => s.recordsOfType("item")],
  ["children of (children)", (s) => s.childrenOf("folder:notes-inbox")],
  ["item by slug / resolve (aliases)", (s) => s.itemBySlug("note-5000") ?? s.resolve("item:000000")],
  ["items with facet (facet:task)", (s) => s.itemsWithFacet("task")],
  ["folder with role (role:inbox)", (s) => s.folderWithRole("inbox")],
  ["inbound links (inbound)", (s) => s.inboundLinks("person:me")],
  ["title lookup (lookup)", (s) => s.lookupRef("page:garden")],
  ["slug taken (slugs of a family)", (s) => s.slugTaken("item", "note-5000")],
];

function views(state: VaultState, heading: string): void {
  console.log(`\n${heading}`);
  for (const [label, read] of VIEWS) {
    const t0 = performance.now();
    read(state);
    const first = ms(t0);
    const t1 = performance.now();
    for (let i = 0; i < 100; i++) read(state);
    const again = ms(t1) / 100;
    console.log(`  ${label.padEnd(36)} first ${fmt(first).padStart(7)} ms  ${verdict(first, 50)}   again ${fmt(again)} ms`);
  }
}

views(cold.state, "derived views on the freshly loaded state (first use each, cold engine):");

// One-record changes in a chain, each on the state the previous one made, with the
// views of the old state already built: a change must rebuild none of them.
const notes = cold.state.itemsWithFacet("body");
let state = cold.state;
const recTimes: number[] = [];
for (let i = 0; i < 2000; i++) {
  const before = notes[(i * 7919) % notes.length] as VaultRecord;
  const current = state.get(before.id) as VaultRecord;
  const after = { ...current, title: `Renamed ${i}`, updated: "2026-03-14T10:00:00" };
  const t0 = performance.now();
  state = applyChanges(state, [{ kind: "rec", id: before.id, before: current, after }]);
  recTimes.push(ms(t0));
}
const bodyTimes: number[] = [];
for (let i = 0; i < 500; i++) {
  const id = (notes[(i * 104729) % notes.length] as VaultRecord).id;
  const old = state.bodyOf(id);
  const t0 = performance.now();
  state = applyChanges(state, [{ kind: "body", id, before: old, after: `${old}\nedit ${i}` }]);
  bodyTimes.push(ms(t0));
}
console.log("");
line("apply one record change, median of 2000", median(recTimes), 1);
line("apply one record change, 99th percentile", [...recTimes].sort((a, b) => a - b)[Math.floor(recTimes.length * 0.99)] ?? 0, 1);
line("apply one record change, slowest (GC included)", Math.max(...recTimes));
line("apply one body change (hashes it), median of 500", median(bodyTimes));
console.log(`  (bodies average ${Math.round(markdown / doc.bodies.length)} characters)`);

// After many changes the record map folds its layers back into one on the next full walk.
start = performance.now();
for (const rec of state.recs.values()) hashed += rec.id.length;
line("first full walk after 2500 changes (folds layers)", ms(start));

// Each view on five states, each one change after the last: the usual case while editing. The
// first of them follows 2500 changes nobody read, more than a view is carried through, so it
// builds them all again; the others carry the views of the state before.
console.log("\nderived views one change after the last state, median of 5 states (warm engine):");
const firstUses = new Map<string, number[]>(VIEWS.map(([label]) => [label, []]));
for (let round = 0; round < 5; round++) {
  const current = state.get((notes[round] as VaultRecord).id) as VaultRecord;
  state = applyChanges(state, [{ kind: "rec", id: current.id, before: current, after: { ...current, title: `Round ${round}` } }]);
  for (const [label, read] of VIEWS) {
    const t0 = performance.now();
    read(state);
    firstUses.get(label)?.push(ms(t0));
  }
}
for (const [label, times] of firstUses) {
  console.log(`  ${label.padEnd(36)} first ${fmt(median(times)).padStart(7)} ms  ${verdict(median(times), 50)}   slowest ${fmt(Math.max(...times))} ms`);
}
if (hashed < 0) console.log(hashed);
