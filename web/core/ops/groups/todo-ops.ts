// The todo ops: adding and renaming a todo, its status and place on the board, making an item a
// todo and taking the todo away; planning and reminders are in todo-plan-ops.ts.
import { isOutsideEvent } from "../../pages/deletable";
import { READ_ONLY_EVENT } from "../../items/items";
import { structurallyEqual } from "../../records/equal";
import { OpError } from "../../records/op-error";
import type { VaultRecord } from "../../records/records";
import { displayTitle } from "../../records/record-types";
import { kindOf, PERSONAL, taskOf, timeOf, type Task, type TodoStatus } from "../../todos/facets";
import type { TodoChange } from "../../todos/patch";
import { topRank } from "../../todos/order";
import { statusToast, truncate32 } from "../../todos/texts";
import { effectiveStatus, STATUS_LABELS, todoProject, todoViewOf } from "../../todos/views";
import type { ExecResult, OpArgs, OpContext, OpDefinition, OpRole } from "../types";
import { addTodo } from "./todo-add";
import { changeStatus, checkDay, checkDuration, checkRank, checkRepeat, checkStatus, mustTodo, projectId, writeChange } from "./todo-common";
import { acceptTodoReminder, planTodo, remindTodo, snoozeTodo, unplanTodo } from "./todo-plan-ops";

// A mention or tag as note text writes it, and the characters that may not come before one.
const REFERENCE = /(?<![A-Za-z0-9_@.&/#-])([@#])(\p{L}[\p{L}\p{N}-]{0,63}|(?<=@)\p{N}[\p{L}\p{N}-]{0,63})/gu;

function nameKey(name: string): string {
  return name.toLowerCase().replace(/-+$/, "");
}

/** The people a text mentions, and its last tag that names a project or place, cut out of it. */
function readText(ctx: OpContext, raw: string): { text: string; people: string[]; context?: string } {
  const lookup = ctx.state.lookup();
  const people: string[] = [];
  let last: { id: string; start: number; end: number } | undefined;
  for (const m of raw.matchAll(REFERENCE)) {
    const key = nameKey(m[2] as string);
    const id = m[1] === "@" ? lookup.handles.get(key) : lookup.tags.get(key);
    const type = id === undefined ? undefined : ctx.get(id)?.type;
    if (m[1] === "@" && type === "person" && !people.includes(id as string)) people.push(id as string);
    if (m[1] === "#" && (type === "project" || type === "place")) last = { id: id as string, start: m.index, end: m.index + m[0].length };
  }
  if (!last) return { text: raw.trim(), people };
  const text = `${raw.slice(0, last.start)} ${raw.slice(last.end)}`.replace(/\s+/g, " ").trim();
  return { text, people, context: last.id };
}

function editTodo(ctx: OpContext, args: OpArgs): void {
  const rec = mustTodo(ctx, args["id"]);
  const raw = typeof args["text"] === "string" ? args["text"] : "";
  if (raw.trim() === "") throw new OpError("invalid", "A todo can't be empty", "text");
  const view = todoViewOf(rec);
  const { text, people, context } = readText(ctx, raw);
  if (text === "") throw new OpError("invalid", "A todo can't be empty", "text");
  const added = people.filter((id) => !view.people.includes(id));
  if (text === view.text && context === undefined && added.length === 0) return;
  if (text !== view.text && isOutsideEvent(rec)) throw new OpError("forbidden", READ_ONLY_EVENT, "text");
  const change: TodoChange = { text, people: [...view.people, ...added] };
  if (context !== undefined) {
    change.context = context;
    // A project of its own, beside a place, stays; one that only mirrored the context follows it.
    const ownProject = view.project !== undefined && view.project !== view.context;
    change.project = ownProject ? view.project : kindOf(context) === "project" ? context : undefined;
  }
  writeChange(ctx, rec, change);
  ctx.log("edited", rec.id, "Edited the todo");
}

function toggleTodo(ctx: OpContext, args: OpArgs): ExecResult {
  const rec = mustTodo(ctx, args["id"]);
  const view = todoViewOf(rec);
  const name = truncate32(view.text);
  const reopen = effectiveStatus(view) === "done";
  const activity = changeStatus(ctx, rec, reopen ? "todo" : "done", args);
  if (activity) ctx.log(activity.verb, rec.id, activity.text);
  return { toast: { text: reopen ? `Reopened ${name}` : `Done · ${name}`, undo: true, name } };
}

function setStatus(ctx: OpContext, args: OpArgs): ExecResult | void {
  const rec = mustTodo(ctx, args["id"]);
  const target = args["status"];
  checkStatus(target, "Pick a status");
  const view = todoViewOf(rec);
  const activity = changeStatus(ctx, rec, target, args);
  if (!activity) return;
  ctx.log(activity.verb, rec.id, activity.text);
  return { toast: { text: statusToast(view.text, effectiveStatus(view), target), undo: true, name: truncate32(view.text) } };
}

function moveTodo(ctx: OpContext, args: OpArgs): ExecResult | void {
  const rec = mustTodo(ctx, args["id"]);
  const { status, rank } = args;
  if (rank !== undefined) checkRank(rank);
  if (status !== undefined) checkStatus(status, "Pick a status");
  const project = args["project"] === undefined || args["project"] === null ? args["project"] : projectId(ctx, args["project"]);
  const view = todoViewOf(rec);
  const from = effectiveStatus(view);
  const moved = status !== undefined && status !== from;
  if (status !== undefined) changeStatus(ctx, rec, status, args);
  let current = ctx.get(rec.id) as VaultRecord;
  const reranked = rank !== undefined && rank !== taskOf(current)?.rank;
  if (reranked) current = writeChange(ctx, current, { rank });
  const now = todoViewOf(current);
  const reassigned = project !== undefined && (project ?? undefined) !== todoProject(now);
  if (reassigned) {
    const change: TodoChange = { project: project ?? undefined };
    // A place stays the context; a project context follows the project.
    if (now.context === undefined || kindOf(now.context) === "project") change.context = project ?? undefined;
    writeChange(ctx, current, change);
  }
  if (!moved && !reranked && !reassigned) return;
  const label = STATUS_LABELS[status as TodoStatus];
  ctx.log("moved", rec.id, reassigned ? "Changed the project" : moved ? `Moved to ${label}` : "Moved");
  const name = truncate32(view.text);
  if (reassigned) {
    const title = typeof project === "string" ? displayTitle(ctx.get(project)) : "No project";
    return { toast: { text: `Moved ${name} to ${title}`, undo: true, name } };
  }
  if (moved) return { toast: { text: statusToast(view.text, from, status as TodoStatus), undo: true, name } };
}

const TASK_KEYS = ["day", "deadline", "repeat", "duration"] as const;

function setTask(ctx: OpContext, args: OpArgs): ExecResult | void {
  const rec = ctx.must(args["id"] as string);
  if (rec.type !== "item") throw new OpError("invalid", "Only items can be todos");
  for (const key of ["day", "deadline"] as const) if (args[key] !== undefined && args[key] !== null) checkDay(args[key], "Bad day", key);
  if (args["duration"] !== undefined && args["duration"] !== null) checkDuration(args["duration"]);
  if (args["repeat"] !== undefined && args["repeat"] !== null) checkRepeat(args["repeat"]);
  const old = taskOf(rec);
  const task: Record<string, unknown> = { ...(old ?? { status: "todo", done: null, rank: topRank(ctx.state) }) };
  for (const key of TASK_KEYS) {
    const value = args[key];
    if (value === undefined || (key === "day" && timeOf(rec))) continue;
    if (value === null) delete task[key];
    else task[key] = value;
  }
  if (old && structurallyEqual(old, task)) return;
  ctx.patch(rec.id, { task: task as Task });
  if (old) {
    ctx.log("edited", rec.id, "Changed the todo");
    return;
  }
  ctx.log("created", rec.id, "Added to Todos");
  const name = truncate32(rec.title ?? "");
  return { toast: { text: `Made ${name} a todo`, undo: true, name } };
}

function clearTask(ctx: OpContext, args: OpArgs): ExecResult {
  const rec = mustTodo(ctx, args["id"]);
  const time = timeOf(rec);
  if (!time && !rec["body"]) throw new OpError("invalid", "The todo is all this item has. Delete it instead.");
  const patch: Record<string, unknown> = { task: undefined };
  if (time && time.calendar === undefined) patch["time"] = { ...time, calendar: PERSONAL };
  ctx.patch(rec.id, patch);
  ctx.log("edited", rec.id, "Removed from Todos");
  const rest = time?.calendar !== undefined ? "still on the calendar" : time ? `now an event on ${PERSONAL}` : "still in Notes";
  return { toast: { text: `Removed from Todos · ${rest}`, undo: true } };
}

type Row = Omit<OpDefinition, "exec" | "name" | "label">;

const INTAKE: readonly OpRole[] = ["web", "cli", "agent-intake"];
const OWNER_ONLY: readonly OpRole[] = ["web", "cli"];
const offline = (roles: readonly OpRole[], extra: Partial<Row> = {}): Row => ({ mode: "offline", undoable: true, roles, ...extra });

const row = (name: string, label: string, attributes: Row, exec: OpDefinition["exec"]): OpDefinition => ({ name, label, ...attributes, exec });

export const TODO_OPS: readonly OpDefinition[] = [
  row("todo.add", "Add todo", offline([...INTAKE, "import"], { ids: ["id"] }), addTodo),
  row("todo.edit", "Edit", offline(INTAKE), editTodo),
  row("todo.toggle", "Done", offline(INTAKE, { bulk: true, ids: ["nextId"] }), toggleTodo),
  row("todo.status", "Status", offline(INTAKE, { ids: ["nextId"] }), setStatus),
  row("todo.move", "Move", offline(INTAKE, { bulk: true, ids: ["nextId"] }), moveTodo),
  row("task.setStatus", "Status", offline(INTAKE, { ids: ["nextId"] }), setStatus),
  row("task.move", "Move", offline(INTAKE, { ids: ["nextId"] }), moveTodo),
  row("task.set", "Todo", offline(INTAKE), setTask),
  row("task.clear", "Remove from Todos", offline(OWNER_ONLY), clearTask),
  row("todo.plan", "Plan", offline(INTAKE, { bulk: true }), planTodo),
  row("todo.unplan", "Unplan", offline(OWNER_ONLY, { bulk: true }), unplanTodo),
  row("todo.remind", "Remind", offline(INTAKE), remindTodo),
  row("todo.snooze", "Snooze", offline(OWNER_ONLY), snoozeTodo),
  row("todo.accept", "Accept", offline(OWNER_ONLY), acceptTodoReminder),
];
