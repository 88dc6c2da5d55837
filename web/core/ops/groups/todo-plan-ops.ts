// Planning a todo on a day and its reminder: todo.plan, todo.unplan, todo.remind, todo.snooze,
// todo.accept.
import { dayLabel, relativeDay } from "../../dates/date-labels";
import { OpError } from "../../records/op-error";
import { isTimed, timeOf, validTime } from "../../todos/facets";
import type { TodoChange } from "../../todos/patch";
import { reconcileReminder } from "../../todos/reconcile";
import { truncate32, whenPart } from "../../todos/texts";
import { todoViewOf, type ReminderForm } from "../../todos/views";
import type { ExecResult, OpArgs, OpContext } from "../types";
import { checkDay, checkDuration, isAgent, moment, mustTodo, writeChange } from "./todo-common";

const DEFAULT_LENGTH = 30;

export function planTodo(ctx: OpContext, args: OpArgs): ExecResult {
  const rec = mustTodo(ctx, args["id"]);
  const day = args["day"];
  checkDay(day, "Pick a day", "day");
  const given = args["time"];
  if (given !== undefined && given !== null && !validTime(given)) throw new OpError("invalid", "Bad time", "time");
  const explicit = args["duration"] !== undefined && args["duration"] !== null;
  if (explicit) checkDuration(args["duration"]);
  const view = todoViewOf(rec);
  const time = given === null ? undefined : ((given as string | undefined) ?? view.time);
  const existing = timeOf(rec);
  // A timed calendar event keeps its own length; anything else timed gets at least the default.
  const timedEvent = existing?.calendar !== undefined && isTimed(existing);
  const duration = explicit
    ? (args["duration"] as number)
    : time !== undefined && !timedEvent
      ? (view.duration ?? DEFAULT_LENGTH)
      : view.duration;
  const reminder = reconcileReminder(view, day, time ?? null, ctx.now);
  writeChange(ctx, rec, { day, time, duration, ...reminder.change });
  const clock = time === undefined ? "" : ` ${time}`;
  ctx.log("planned", rec.id, `Planned for ${dayLabel(day, ctx.today)}${clock}`);
  const when = whenPart({ day, time, duration }, ctx.today, explicit && time !== undefined);
  const name = truncate32(view.text);
  return { toast: { text: `Planned ${name} · ${when}${reminder.suffix}`, undo: true, name } };
}

export function unplanTodo(ctx: OpContext, args: OpArgs): ExecResult | void {
  const rec = mustTodo(ctx, args["id"]);
  const view = todoViewOf(rec);
  if (view.day === undefined && view.time === undefined) return;
  const reminder = reconcileReminder(view, null, null, ctx.now);
  writeChange(ctx, rec, { day: undefined, time: undefined, ...reminder.change });
  ctx.log("unplanned", rec.id, "Removed the date");
  const name = truncate32(view.text);
  return { toast: { text: `Unplanned ${name}${reminder.suffix}`, undo: true, name } };
}

function reminderArgument(value: unknown): ReminderForm | null {
  if (value === null) return null;
  const given = (value && typeof value === "object" ? value : {}) as { at?: unknown; offset?: unknown };
  if (given.at !== undefined && given.offset === undefined) {
    const at = moment(given.at);
    if (at !== undefined) return { at };
  }
  if (given.offset !== undefined && given.at === undefined && Number.isInteger(given.offset)) return { offset: given.offset as number };
  throw new OpError("invalid", "Bad reminder", "reminder");
}

export function remindTodo(ctx: OpContext, args: OpArgs): void {
  const rec = mustTodo(ctx, args["id"]);
  const reminder = reminderArgument(args["reminder"]);
  const view = todoViewOf(rec);
  if (reminder === null) {
    if (view.reminder === undefined) return;
    writeChange(ctx, rec, { reminder: undefined, fired: undefined, snoozed: undefined, accept: undefined });
    ctx.log("reminder", rec.id, "Removed the reminder");
    return;
  }
  const change: TodoChange = { reminder, fired: undefined, snoozed: undefined, accept: isAgent(ctx) ? false : undefined };
  writeChange(ctx, rec, change);
  ctx.log("reminder", rec.id, "Set a reminder");
}

export function snoozeTodo(ctx: OpContext, args: OpArgs): ExecResult {
  const rec = mustTodo(ctx, args["id"]);
  const until = moment(args["until"]);
  if (until === undefined) throw new OpError("invalid", "Pick when", "until");
  const view = todoViewOf(rec);
  writeChange(ctx, rec, view.reminder === undefined ? { reminder: { at: until } } : { snoozed: until });
  const when = `${relativeDay(until.slice(0, 10), ctx.today)} ${until.slice(11, 16)}`;
  ctx.log("snoozed", rec.id, `Snoozed until ${when}`);
  return { toast: { text: `Snoozed until ${when}`, undo: true } };
}

export function acceptTodoReminder(ctx: OpContext, args: OpArgs): void {
  const rec = mustTodo(ctx, args["id"]);
  if (todoViewOf(rec).accept !== false) return;
  writeChange(ctx, rec, { accept: undefined });
  ctx.log("accepted", rec.id, "Accepted the reminder");
}
