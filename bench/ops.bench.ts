// The op engine on a full vault (20000 records): execOp of an op that writes one record, and
// the undo of it, each on the state the previous call made; then the notes ops the sidebar
// and the editor issue most. An op must not walk or copy the vault, nor make the next state
// build its views of the records again. Run: node bench/run.mjs ops
import { buildVaultState, defineOp, execOp, registerCoreOps, loadDocument, type OpResult, type VaultRecord, type VaultState } from "../web/core/index";
import { FULL_VAULT, generateVault } from "./generate-vault";

const ms = (start: number) => performance.now() - start;
const sorted = (values: number[]) => [...values].sort((a, b) => a - b);
const median = (values: number[]) => sorted(values)[Math.floor(values.length / 2)] ?? 0;
const p99 = (values: number[]) => sorted(values)[Math.floor(values.length * 0.99)] ?? 0;
const fmt = (value: number) => (value >= 10 ? value.toFixed(0) : value >= 0.1 ? value.toFixed(2) : value.toFixed(4));
const verdict = (value: number, target: number) => `${((value / target) * 100).toFixed(0).padStart(4)} % of ${target} ms${value <= target ? "" : "  OVER"}`;

function line(label: string, value: number, target?: number): void {
  console.log(`${label.padEnd(48)} ${fmt(value).padStart(9)} ms${target === undefined ? "" : `   ${verdict(value, target)}`}`);
}

registerCoreOps();

defineOp({
  name: "bench.rename",
  label: "Rename",
  mode: "offline",
  undoable: true,
  roles: ["web"],
  exec: (ctx, args) => {
    const rec = ctx.must(args["id"] as string);
    ctx.patch(rec.id, { title: args["title"] });
    ctx.log("renamed", rec.id, `Renamed ${String(args["title"])}`);
    return { toast: { text: `Renamed ${String(args["title"])}`, undo: true } };
  },
});

defineOp({
  name: "bench.note",
  label: "Create",
  mode: "offline",
  undoable: true,
  roles: ["web"],
  exec: (ctx, args) => {
    const id = args["id"] as string;
    ctx.create({ id, type: "item", slug: id.slice(5), title: "New note", body: { folder: "folder:notes-inbox" } });
    ctx.setBody(id, "# New note\n");
    return { toast: { text: "Created", undo: true } };
  },
});

const doc = generateVault(1, FULL_VAULT);
const { document } = loadDocument(JSON.parse(JSON.stringify(doc)) as unknown);
let state: VaultState = buildVaultState(document.recs, document.bodies, document.meta.rev);
console.log(`vault: ${state.recs.size} records, ${state.bodies.size} bodies\n`);

const journal = new Map<string, OpResult>();
const actor = { who: "sorvel", device: "mac" };
let count = 0;
function run(op: string, args: Record<string, unknown>): { result: OpResult; took: number } {
  const at = "2026-03-14T10:00:00";
  const call = { opId: `tx${++count}`, op, args, at, actor };
  const t0 = performance.now();
  const out = execOp(state, call, { now: at, actor, journal: (tx) => journal.get(tx) });
  const took = ms(t0);
  state = out.state;
  if (out.result.undoable) journal.set(out.result.txId, out.result);
  return { result: out.result, took };
}

const notes = state.itemsWithFacet("body");
const pick = (i: number) => (notes[(i * 7919) % notes.length] as VaultRecord).id;

// The first op on a freshly loaded state walks the vault once for its former ids.
line("first op after load (indexes former ids)", run("bench.note", { id: "note:bench-first" }).took);

// Warm the engine, then measure.
for (let i = 0; i < 200; i++) run("undo", { txId: run("bench.rename", { id: pick(i), title: `Warm ${i}` }).result.txId });
const execTimes: number[] = [];
const undoTimes: number[] = [];
for (let i = 0; i < 1000; i++) {
  const done = run("bench.rename", { id: pick(i), title: `Renamed ${i}` });
  execTimes.push(done.took);
  undoTimes.push(run("undo", { txId: done.result.txId }).took);
}
line("execOp, one-record op, median of 1000", median(execTimes), 2);
line("execOp, one-record op, 99th percentile", p99(execTimes));
line("undo of it, median of 1000", median(undoTimes), 2);
line("undo of it, 99th percentile", p99(undoTimes));

// Creating a record asks whether its id is someone's former id; the index that answers is
// carried from state to state, not rebuilt.
const createTimes: number[] = [];
const createUndoTimes: number[] = [];
for (let i = 0; i < 50; i++) {
  const done = run("bench.note", { id: `note:bench-new-${i}` });
  createTimes.push(done.took);
  createUndoTimes.push(run("undo", { txId: done.result.txId }).took);
}
line("execOp, create one note, median of 50", median(createTimes));
line("undo of it, median of 50", median(createUndoTimes));

// The notes ops, each followed by its undo. They read the views of children, titles and
// records by type on the state the previous call made; those views are carried over.
const movable = state
  .recordsOfType("folder")
  .filter((rec) => rec["tree"] === "notes" && rec["locked"] !== true && rec["bind"] === undefined && rec["role"] === undefined);
const inbox = state.folderWithRole("inbox") as VaultRecord;
const nested = movable.filter((rec) => rec["parent"] !== inbox.id);
const folderAt = (list: readonly VaultRecord[], i: number) => (list[(i * 7919) % list.length] as VaultRecord).id;

function measure(label: string, times: number, call: (i: number) => [string, Record<string, unknown>]): void {
  const took: number[] = [];
  for (let i = 0; i < times + 20; i++) {
    const [op, args] = call(i);
    const done = run(op, args);
    if (!done.result.undoable) throw new Error(`${op} changed nothing`);
    // The first calls warm the engine.
    if (i >= 20) took.push(done.took);
    run("undo", { txId: done.result.txId });
  }
  line(`${label}, median of ${times}`, median(took), 2);
  line(`${label}, 99th percentile`, p99(took));
}

console.log("");
measure("folder.rename", 200, (i) => ["folder.rename", { id: folderAt(movable, i), title: `Bench folder ${i}` }]);
measure("page.move of a folder", 200, (i) => ["page.move", { folder: inbox.id, ids: [folderAt(nested, i)] }]);
measure("page.create of a note", 200, (i) => ["page.create", { type: "note", title: `Bench note ${i}`, folder: folderAt(movable, i), id: `note:bench-create-${i}` }]);
