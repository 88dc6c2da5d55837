// The todo and event views on the bench vault: built once per vault state, so each change
// that makes a new state pays for them again (target ≤ 15 ms per new state).
// Run: node bench/run.mjs todo-views
import { applyChanges, buildVaultState, eventViews, topRank, todoViews, type VaultRecord, type VaultState } from "../web/core/index";
import { FULL_VAULT, generateVault } from "./generate-vault";

const TARGET_MS = 15;
const ROUNDS = 40;

const quantile = (values: number[], q: number) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor(values.length * q))] ?? 0;
const fmt = (value: number) => (value >= 10 ? value.toFixed(1) : value.toFixed(2));

const doc = generateVault(1, FULL_VAULT);
let state: VaultState = buildVaultState(doc.recs, doc.bodies, doc.meta.rev);
const todos = state.itemsWithFacet("task");
console.log(`vault: ${doc.recs.length} records, ${todos.length} todos, ${eventViews(state).size} events`);

let start = performance.now();
todoViews(state);
console.log(`todo views, first state (cold): ${fmt(performance.now() - start)} ms`);

// Each round changes one todo, as a toggle would, and reads what a todo screen reads first.
const views: number[] = [];
const all: number[] = [];
for (let round = 0; round < ROUNDS; round++) {
  const before = todos[(round * 37) % todos.length] as VaultRecord;
  const current = state.get(before.id) as VaultRecord;
  const after = { ...current, title: `Round ${round}` };
  state = applyChanges(state, [{ kind: "rec", id: current.id, before: current, after }]);
  start = performance.now();
  todoViews(state);
  views.push(performance.now() - start);
  topRank(state);
  eventViews(state);
  all.push(performance.now() - start);
}

const p95 = quantile(views, 0.95);
console.log(
  `todo views per new state: median ${fmt(quantile(views, 0.5))} ms, p95 ${fmt(p95)} ms  (target ≤ ${TARGET_MS} ms${p95 <= TARGET_MS ? "" : "  OVER"})`,
);
console.log(`  with the top rank and the event views: median ${fmt(quantile(all, 0.5))} ms, p95 ${fmt(quantile(all, 0.95))} ms`);
