// Drag to arrange on the 20000-record vault with every folder open: what one pointer frame
// costs the list (the pointer through the slot, the placement with the placing op's checks,
// its caption and the slot it opens), against the 4 ms budget; the rows' layout, built once for
// each set of rows, and the drag's own view of it, apart. Node, the same code the page runs.
// Run: node bench/run.mjs arrange
import { buildVaultState, loadDocument, placementOf, registerCoreOps, type VaultState } from "../web/core/index";
import { arrangeLayout, baseLayout, slotFor, stackedSpans, throughSlot, type Slot } from "../web/workspace/arrange/arrange-layout";
import { dropPlacement } from "../web/workspace/tree-placement";
import { treeKey, treeRows } from "../web/workspace/tree-rows";
import { generateVault } from "./generate-vault";

const FRAME_BUDGET_MS = 4;
const DRAGS = 12;
const MOVES = 150;
// The file tree's row heights.
const HEIGHT = { folder: 30, note: 44, "new-folder": 36 } as const;
const VIEW = 800;

const ms = (start: number) => performance.now() - start;
const quantile = (values: number[], q: number) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor(values.length * q))] ?? 0;
const fmt = (value: number) => (value >= 10 ? value.toFixed(0) : value.toFixed(3));
const verdict = (value: number, budget: number) => `${((value / budget) * 100).toFixed(0).padStart(4)} % of ${budget} ms${value <= budget ? "" : "  OVER"}`;

registerCoreOps();
const doc = generateVault(1, { records: 20000, bodies: 10000, markdown: 29_000_000 });
const { document } = loadDocument(JSON.parse(JSON.stringify(doc)) as unknown);
const state: VaultState = buildVaultState(document.recs, document.bodies, document.meta.rev);
const folders = state.recordsOfType("folder").filter((rec) => rec["tree"] === "notes");
const trees = Object.fromEntries(folders.map((rec) => [treeKey(rec.id), true]));
const rows = treeRows(state, { sort: "manual", trees, current: null, search: null, creating: null });
const root = state.folderWithRole("inbox")!.id;
const spans = stackedSpans(rows.length, (i) => HEIGHT[rows[i]!.kind]);
const total = spans.at(-1)!.top + spans.at(-1)!.height;
console.log(`vault: ${state.recs.size} records, ${folders.length} Notes folders; every folder open: ${rows.length} rows, ${Math.round(total)} px`);
const bases: number[] = [];
for (let i = 0; i < 8; i++) {
  const t = performance.now();
  baseLayout(rows, spans);
  bases.push(ms(t));
}
const base = baseLayout(rows, spans);

const layouts: number[] = [];
const frames: number[] = [];
let valid = 0;
for (let drag = 0; drag < DRAGS; drag++) {
  // Every other drag picks up a folder, whose own rows fold into its row.
  const kind = rows.filter((row) => row.kind === (drag % 2 ? "folder" : "note") && row.depth > 0);
  const pick = kind[(drag * 7919) % kind.length]!;
  const t0 = performance.now();
  const layout = arrangeLayout(base, pick.id);
  layouts.push(ms(t0));
  const rootRow = layout.rows.find((row) => row.id === root);
  let slot: Slot | null = null;
  // The list scrolled somewhere along its length; the pointer sweeps through the view.
  const scrollTop = ((drag + 1) / (DRAGS + 1)) * (total - VIEW);
  for (let move = 0; move < MOVES; move++) {
    const y = scrollTop + (move / MOVES) * VIEW;
    const x = 40 + ((move * 37) % 200);
    const t1 = performance.now();
    const along = throughSlot(y, slot);
    if (along !== null) {
      const placement = dropPlacement(state, {
        rows: layout.rows,
        list: { left: 0, width: 280, top: scrollTop, height: VIEW },
        pointer: { x, y: along },
        start: { x: Number.POSITIVE_INFINITY, y: 0 },
        id: pick.id,
        root,
      });
      slot = slotFor(layout, placement, HEIGHT[pick.kind], rootRow ? rootRow.depth + 1 : 0);
      if (placement.valid) valid++;
    }
    frames.push(ms(t1));
  }
}
const moved = rows.filter((row) => row.kind === "note" && placementOf(state.get(row.id)) !== undefined).length;
console.log(`${DRAGS} drags × ${MOVES} frames (${valid} valid placements; ${moved} notes placed in folders)`);
console.log(`rows' layout, once for each set of rows: median ${fmt(quantile(bases, 0.5))} ms, slowest ${fmt(Math.max(...bases))} ms`);
console.log(`a drag's view of it, once per drag: median ${fmt(quantile(layouts, 0.5))} ms, slowest ${fmt(Math.max(...layouts))} ms`);
console.log(`frame: median ${fmt(quantile(frames, 0.5))} ms, p95 ${fmt(quantile(frames, 0.95))} ms   ${verdict(quantile(frames, 0.95), FRAME_BUDGET_MS)}, slowest ${fmt(Math.max(...frames))} ms`);
