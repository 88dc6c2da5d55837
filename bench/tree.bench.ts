// The file tree's rows on the 20000-record vault with every folder open: once on a freshly
// loaded state, then after each of a run of one-note body.set calls, which is what the tree
// pays while someone types. Run: node bench/run.mjs tree
import { buildVaultState, contentHash, execOp, loadDocument, registerCoreOps, type VaultRecord, type VaultState } from "../web/core/index";
import { treeKey, treeRows } from "../web/workspace/tree-rows";
import { TREE_SORTS, type TreeSort } from "../web/workspace/tree-sort";
import { generateVault } from "./generate-vault";

const BUDGET_MS = 30;
const RUNS = 60;

const ms = (start: number) => performance.now() - start;
const quantile = (values: number[], q: number) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor(values.length * q))] ?? 0;
const fmt = (value: number) => (value >= 10 ? value.toFixed(0) : value.toFixed(2));
const verdict = (value: number) => `${((value / BUDGET_MS) * 100).toFixed(0).padStart(4)} % of ${BUDGET_MS} ms${value <= BUDGET_MS ? "" : "  OVER"}`;

registerCoreOps();

const doc = generateVault(1, { records: 20000, bodies: 10000, markdown: 29_000_000 });
const { document } = loadDocument(JSON.parse(JSON.stringify(doc)) as unknown);
let state: VaultState = buildVaultState(document.recs, document.bodies, document.meta.rev);

const folders = state.recordsOfType("folder").filter((rec) => rec["tree"] === "notes");
const trees = Object.fromEntries(folders.map((rec) => [treeKey(rec.id), true]));
const notes = state.itemsWithFacet("body");
const rowsOf = (s: VaultState, sort: TreeSort, current: string | null) => treeRows(s, { sort, trees, current, search: null, creating: null });
console.log(`vault: ${state.recs.size} records, ${folders.length} Notes folders, ${notes.length} notes; every folder open`);

const actor = { who: "sorvel", device: "mac" };
let calls = 0;
function bodySet(id: string): void {
  const at = "2026-03-14T10:00:00";
  const body = `${state.bodyOf(id)}\nedit ${calls}`;
  const call = { opId: `tx${++calls}`, op: "body.set", args: { id, body, base: contentHash(state.bodyOf(id)) }, at, actor };
  state = execOp(state, call, { now: at, actor, journal: () => undefined }).state;
}

// The first calls compile the code and build the state's views; edits later in a session don't pay that.
const cold = performance.now();
const firstRows = rowsOf(state, "manual", null);
console.log(`custom order, first rows on the loaded state (cold engine): ${firstRows.length} rows in ${fmt(ms(cold))} ms`);
for (let i = 0; i < 20; i++) {
  bodySet((notes[i] as VaultRecord).id);
  for (const sort of TREE_SORTS) rowsOf(state, sort, null);
}

for (const sort of TREE_SORTS) {
  const times: number[] = [];
  for (let i = 0; i < RUNS; i++) {
    const note = (notes[(i * 7919) % notes.length] as VaultRecord).id;
    bodySet(note);
    const t0 = performance.now();
    rowsOf(state, sort, note);
    times.push(ms(t0));
  }
  console.log(
    `${sort.padEnd(8)} after a one-note body.set, ${RUNS} runs: median ${fmt(quantile(times, 0.5))} ms, p95 ${fmt(quantile(times, 0.95))} ms   ${verdict(quantile(times, 0.95))}, slowest ${fmt(Math.max(...times))} ms`,
  );
}
