// What the todo ops share: finding the todo, checking incoming values, writing a change and
// completing or reopening it.
import { parseCount, validDay } from "../../dates/dates";
import { OpError } from "../../records/op-error";
import { RANK_PATTERN, type VaultRecord } from "../../records/records";
import { completeTodo, reopenTodo, type ActivityText } from "../../todos/complete";
import { REPEATS, TODO_STATUSES, taskOf, type Repeat, type TodoStatus } from "../../todos/facets";
import { todoPatch, type TodoChange } from "../../todos/patch";
import { effectiveStatus, STATUS_LABELS, todoViewOf } from "../../todos/views";
import type { OpContext } from "../types";

export const ITEM_ID = /^(item|todo|event|note):[^\s]{1,200}$/;

/** The addressed record, which must be an item with a task. */
export function mustTodo(ctx: OpContext, id: unknown): VaultRecord {
  const rec = typeof id === "string" ? ctx.get(id) : undefined;
  if (!rec || rec.type !== "item" || !taskOf(rec)) throw new OpError("not-found", "Todo not found");
  return rec;
}

export const isAgent = (ctx: OpContext) => ctx.actor.who.startsWith("agent/");

export function checkDay(value: unknown, message: string, field: string): asserts value is string {
  if (typeof value !== "string" || !validDay(value)) throw new OpError("invalid", message, field);
}

export function checkDuration(value: unknown): asserts value is number {
  if (typeof value !== "number" || !Number.isInteger(value) || value <= 0) throw new OpError("invalid", "Bad duration", "duration");
}

export function checkRepeat(value: unknown): asserts value is Repeat {
  if (!(REPEATS as readonly unknown[]).includes(value)) throw new OpError("invalid", "Bad repeat", "repeat");
}

export function checkStatus(value: unknown, message: string): asserts value is TodoStatus {
  if (!(TODO_STATUSES as readonly unknown[]).includes(value)) throw new OpError("invalid", message, "status");
}

export function checkRank(value: unknown): asserts value is string {
  if (typeof value !== "string" || !RANK_PATTERN.test(value)) throw new OpError("invalid", "Bad position", "rank");
}

/** A project record's id, from an id or a former id. */
export function projectId(ctx: OpContext, value: unknown): string {
  const rec = typeof value === "string" ? ctx.get(value) : undefined;
  if (rec?.type !== "project") throw new OpError("invalid", "Pick a project", "project");
  return rec.id;
}

/** "YYYY-MM-DDTHH:MM" with optional seconds, naming a real moment, as a timestamp with seconds. */
export function moment(value: unknown): string | undefined {
  const m = typeof value === "string" ? /^(\d{4}-\d{2}-\d{2}T\d{2}:\d{2})(:\d{2})?/.exec(value) : null;
  if (!m) return undefined;
  const stamp = `${m[1]}${m[2] ?? ":00"}`;
  return parseCount(stamp) === undefined ? undefined : stamp;
}

/** Writes a todo-view change to the item. */
export function writeChange(ctx: OpContext, rec: VaultRecord, change: TodoChange): VaultRecord {
  return ctx.patch(rec.id, todoPatch(rec, change));
}

function nextIdOf(value: unknown): string | undefined {
  if (value === undefined || value === null) return undefined;
  if (typeof value !== "string" || !ITEM_ID.test(value)) throw new OpError("invalid", "Bad todo id", "nextId");
  return value;
}

function completionTime(ctx: OpContext, value: unknown): string {
  if (value === undefined || value === null) return ctx.now;
  const at = moment(value);
  if (at === undefined) throw new OpError("invalid", "Pick when", "at");
  return at;
}

/**
 * Moves a todo to another effective status: completing (with its next occurrence), reopening,
 * or setting the status. Gives the activity the change stands for; none when nothing changed.
 */
export function changeStatus(ctx: OpContext, rec: VaultRecord, target: TodoStatus, args: Record<string, unknown>): ActivityText | undefined {
  const from = effectiveStatus(todoViewOf(rec));
  if (from === target) {
    if (taskOf(rec)?.status !== target) ctx.patch(rec.id, todoPatch(rec, { status: target }));
    return undefined;
  }
  if (target === "done") {
    const done = completeTodo(rec, { at: completionTime(ctx, args["at"]), today: ctx.today, nextId: nextIdOf(args["nextId"]), resolve: (id) => ctx.get(id) });
    ctx.patch(rec.id, done.patch);
    if (done.next) ctx.create(done.next);
    return done.activity;
  }
  if (from === "done") {
    const reopened = reopenTodo(rec, target);
    ctx.patch(rec.id, reopened.patch);
    return reopened.activity;
  }
  writeChange(ctx, rec, { status: target });
  return { verb: "status", text: `Moved to ${STATUS_LABELS[target]}` };
}
