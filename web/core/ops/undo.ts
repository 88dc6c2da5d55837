// Undo and redo: a three-way merge of a journalled transaction against the current state,
// so that whatever was edited since the transaction survives.
import { structurallyEqual } from "../records/equal";
import { OpError } from "../records/op-error";
import type { VaultRecord } from "../records/records";
import type { Change, ExecResult, OpArgs, OpContext, OpResult } from "./types";

type Direction = "undo" | "redo";
type Plain = Record<string, unknown>;

const FACETS = new Set(["task", "time", "body", "links"]);
const STAMPS = new Set(["updated", "updatedBy"]);

function plain(value: unknown): value is Plain {
  return !!value && typeof value === "object" && !Array.isArray(value);
}

class Merge {
  skipped = 0;
}

/** Sub-members that still hold what the transaction left take the target value. */
function mergeObject(expected: Plain, target: Plain, current: Plain, merge: Merge): Plain {
  const out: Plain = { ...current };
  for (const key of new Set([...Object.keys(expected), ...Object.keys(target)])) {
    if (structurallyEqual(expected[key], target[key])) continue;
    if (!structurallyEqual(current[key], expected[key])) {
      merge.skipped++;
    } else if (target[key] === undefined) {
      delete out[key];
    } else {
      out[key] = target[key];
    }
  }
  return out;
}

function keyOf(entry: unknown): string | undefined {
  return plain(entry) && typeof entry["key"] === "string" ? entry["key"] : undefined;
}

function byKey(list: unknown[]): Map<string, unknown> {
  const map = new Map<string, unknown>();
  for (const entry of list) {
    const key = keyOf(entry);
    if (key !== undefined && !map.has(key)) map.set(key, entry);
  }
  return map;
}

/** Reminders merge entry by entry, matched by `key`; restored entries go to the end. */
function mergeReminders(expected: unknown[], target: unknown[], current: unknown[], merge: Merge): unknown[] {
  const exp = byKey(expected);
  const tgt = byKey(target);
  const removed = new Set<string>();
  const replaced = new Map<string, unknown>();
  const appended: unknown[] = [];
  const cur = byKey(current);
  for (const [key, entry] of exp) {
    const now = cur.get(key);
    if (!tgt.has(key)) {
      // Added by the transaction: drop it unless it changed since.
      if (now !== undefined && structurallyEqual(now, entry)) removed.add(key);
      else merge.skipped++;
      continue;
    }
    const goal = tgt.get(key);
    if (structurallyEqual(entry, goal)) continue;
    if (now === undefined) merge.skipped++;
    else if (plain(entry) && plain(goal) && plain(now)) replaced.set(key, mergeObject(entry, goal, now, merge));
    else if (structurallyEqual(now, entry)) replaced.set(key, goal);
    else merge.skipped++;
  }
  for (const [key, entry] of tgt) {
    if (exp.has(key)) continue;
    // Removed by the transaction: bring it back unless one with its key exists again.
    if (cur.has(key)) merge.skipped++;
    else appended.push(entry);
  }
  const out: unknown[] = [];
  for (const entry of current) {
    const key = keyOf(entry);
    if (key !== undefined && removed.has(key)) continue;
    out.push(key !== undefined && replaced.has(key) ? replaced.get(key) : entry);
  }
  return [...out, ...appended];
}

function mergeRecord(expected: VaultRecord, target: VaultRecord, current: VaultRecord, merge: Merge): Plain | undefined {
  const out: Plain = { ...current };
  let changed = false;
  for (const key of new Set([...Object.keys(expected), ...Object.keys(target)])) {
    if (STAMPS.has(key)) continue;
    const exp = expected[key];
    const tgt = target[key];
    if (structurallyEqual(exp, tgt)) continue;
    const cur = current[key];
    let next: unknown;
    if (FACETS.has(key) && plain(exp) && plain(tgt) && plain(cur)) {
      next = mergeObject(exp, tgt, cur, merge);
    } else if (key === "reminders" && Array.isArray(exp) && Array.isArray(tgt) && Array.isArray(cur)) {
      const list = mergeReminders(exp, tgt, cur, merge);
      next = list.length > 0 ? list : undefined;
    } else if (structurallyEqual(cur, exp)) {
      next = tgt;
    } else {
      merge.skipped++;
      continue;
    }
    if (structurallyEqual(next, cur)) continue;
    changed = true;
    if (next === undefined) delete out[key];
    else out[key] = next;
  }
  return changed ? out : undefined;
}

type Step =
  | { kind: "put"; rec: VaultRecord }
  | { kind: "remove"; id: string }
  | { kind: "write"; id: string; members: Plain }
  | { kind: "body"; id: string; text: string | null };

/**
 * Works out, against the state as it is now, what brings the transaction's records back to
 * their target values, then applies it. Returns how many fields were kept because they
 * changed since.
 */
function revert(ctx: OpContext, entry: OpResult, direction: Direction): number {
  const merge = new Merge();
  const steps: Step[] = [];
  const removed = new Set<string>();
  const expectedOf = (c: Change) => (direction === "undo" ? c.after : c.before);
  const targetOf = (c: Change) => (direction === "undo" ? c.before : c.after);
  for (const change of entry.changes) {
    if (change.kind !== "rec") continue;
    const expected = expectedOf(change) as VaultRecord | null;
    const target = targetOf(change) as VaultRecord | null;
    const current = ctx.get(change.id);
    if (expected === null) {
      if (!current && target) steps.push({ kind: "put", rec: target });
      else if (current) merge.skipped++;
    } else if (target === null) {
      // Removal ignores later edits, and takes the record's body with it.
      if (current) {
        steps.push({ kind: "remove", id: current.id });
        removed.add(change.id);
        removed.add(current.id);
      }
    } else if (!current) {
      merge.skipped++;
    } else {
      const members = mergeRecord(expected, target, current, merge);
      if (members) steps.push({ kind: "write", id: current.id, members });
    }
  }
  for (const change of entry.changes) {
    if (change.kind !== "body" || removed.has(change.id)) continue;
    const expected = expectedOf(change) as string | null;
    const target = targetOf(change) as string | null;
    const id = ctx.get(change.id)?.id ?? change.id;
    if ((ctx.state.bodies.get(id) ?? null) === expected) steps.push({ kind: "body", id, text: target });
    else merge.skipped++;
  }
  for (const step of steps) {
    if (step.kind === "put") {
      ctx.restore(step.rec);
    } else if (step.kind === "remove") {
      ctx.remove(step.id);
    } else if (step.kind === "write") {
      const current = ctx.must(step.id);
      const unset: Plain = {};
      for (const key of Object.keys(current)) if (!(key in step.members)) unset[key] = undefined;
      ctx.patch(step.id, { ...step.members, ...unset });
    } else if (step.text !== null && !ctx.state.recs.has(step.id)) {
      // A body cannot outlive its record.
      merge.skipped++;
    } else {
      ctx.setBody(step.id, step.text);
    }
  }
  return merge.skipped;
}

function journalled(ctx: OpContext, args: OpArgs): OpResult {
  const txId = args["txId"];
  const entry = typeof txId === "string" ? ctx.env.journal(txId) : undefined;
  if (!entry) throw new OpError("not-found", "Undo is no longer available");
  return entry;
}

function withNav(result: ExecResult, nav: string | undefined): ExecResult {
  return nav === undefined ? result : { ...result, nav };
}

export function undoExec(ctx: OpContext, args: OpArgs): ExecResult {
  const entry = journalled(ctx, args);
  const skipped = revert(ctx, entry, "undo");
  ctx.log("undid", entry.changes[0]?.id ?? "settings:main", `Undid ${entry.toast?.text ?? entry.op}`);
  let text = entry.toast ? `Undone: ${entry.toast.text}` : "Undone";
  if (skipped > 0) text += ` · ${skipped} ${skipped === 1 ? "field" : "fields"} changed since; kept`;
  return withNav({ toast: { text, undo: false } }, entry.nav);
}

export function redoExec(ctx: OpContext, args: OpArgs): ExecResult {
  const entry = journalled(ctx, args);
  revert(ctx, entry, "redo");
  const text = entry.toast ? `Redone: ${entry.toast.text}` : "Redone";
  return withNav({ toast: { text, undo: false } }, entry.nav);
}
