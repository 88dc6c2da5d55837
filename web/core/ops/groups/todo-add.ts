// todo.add: a todo from defaults, a typed line and explicit fields, in that order of strength.
import { quickParse } from "../../quick/quick-parse";
import { kindOf, validTime, type Repeat } from "../../todos/facets";
import { todoPatch, type TodoChange } from "../../todos/patch";
import { reminderPart, truncate32, truncate48, whenPart } from "../../todos/texts";
import { todoReminderMoment } from "../../todos/reconcile";
import { topRank } from "../../todos/order";
import type { ReminderForm } from "../../todos/views";
import { relativeDay } from "../../dates/date-labels";
import { idRest } from "../../records/ids";
import { OpError } from "../../records/op-error";
import { MAIL_REF_PATTERN, RANK_PATTERN, type VaultRecord } from "../../records/records";
import { shortName } from "../../records/record-types";
import { slugify, uniqueSlug } from "../../records/slug";
import type { ExecResult, OpArgs, OpContext } from "../types";
import { checkDay, checkDuration, checkRepeat, checkStatus, isAgent, ITEM_ID, moment, projectId } from "./todo-common";

/** The fields a caller may give as defaults or as fields. */
interface Draft {
  text?: unknown;
  status?: unknown;
  rank?: unknown;
  day?: unknown;
  time?: unknown;
  duration?: unknown;
  reminder?: unknown;
  deadline?: unknown;
  repeat?: unknown;
  context?: unknown;
  project?: unknown;
  people?: unknown;
  about?: unknown;
  notes?: unknown;
}

const PARSED = ["day", "time", "reminder", "deadline", "repeat"] as const;

function draftArgument(value: unknown, name: string): Draft {
  if (value === undefined || value === null) return {};
  if (typeof value !== "object" || Array.isArray(value)) throw new OpError("invalid", `${name} must be an object`, name);
  return value as Draft;
}

function present(value: unknown): boolean {
  return value !== undefined && value !== null;
}

/** Defaults, then the typed line, then fields. */
function gather(ctx: OpContext, args: OpArgs): { draft: Draft; explicitDuration: boolean } {
  const defaults = draftArgument(args["defaults"], "defaults");
  const draft: Draft = { ...defaults };
  const fields = draftArgument(args["fields"], "fields");
  let explicitDuration = false;
  if (typeof args["text"] === "string") {
    const parse = quickParse(args["text"], ctx.today, ctx.state);
    draft.text = parse.title;
    if (parse.context !== undefined) draft.context = parse.context;
    const people = Array.isArray(draft.people) ? draft.people : [];
    draft.people = [...new Set([...people, ...parse.people])];
    const written = new Set(parse.chips.map((chip) => chip.kind));
    if (written.has("day") && parse.time === undefined) delete draft.time;
    for (const key of PARSED) if (parse[key] !== undefined) draft[key] = parse[key];
    // The parse puts a time on today and gives it 30 minutes; only a written day or length
    // replaces a default one, and a clock reminder goes on the default day.
    if (!written.has("day") && present(defaults.day)) {
      draft.day = defaults.day;
      if (parse.reminder && "at" in parse.reminder) draft.reminder = { at: `${String(defaults.day)}${parse.reminder.at.slice(10)}` };
    }
    if (written.has("duration")) {
      draft.duration = parse.duration;
      explicitDuration = true;
    }
  }
  Object.assign(draft, fields);
  if (present(fields.duration)) explicitDuration = true;
  return { draft, explicitDuration };
}

function reminderForm(value: unknown): ReminderForm | undefined {
  if (!present(value)) return undefined;
  const given = value as { at?: unknown; offset?: unknown };
  if (typeof value === "object" && given.at !== undefined && given.offset === undefined) {
    const at = moment(given.at);
    if (at !== undefined) return { at };
  }
  if (typeof value === "object" && given.offset !== undefined && given.at === undefined && Number.isInteger(given.offset)) {
    return { offset: given.offset as number };
  }
  throw new OpError("invalid", "Bad reminder", "reminder");
}

function recordId(ctx: OpContext, value: unknown, field: string, types: readonly string[]): string {
  const rec = typeof value === "string" ? ctx.get(value) : undefined;
  if (rec && types.includes(rec.type)) return rec.id;
  throw new OpError("invalid", field === "context" ? "A context is a project or a place" : "Linked record not found", field);
}

function aboutId(ctx: OpContext, value: unknown): string {
  if (typeof value === "string" && value.startsWith("mail:") && MAIL_REF_PATTERN.test(value)) return value;
  const rec = typeof value === "string" ? ctx.get(value) : undefined;
  if (!rec) throw new OpError("invalid", "Linked record not found", "about");
  return rec.id;
}

interface Checked {
  change: TodoChange;
  /** The text of the note the todo comes with. */
  notes?: string;
}

function check(ctx: OpContext, draft: Draft, fields: Draft): Checked {
  const text = typeof draft.text === "string" ? draft.text.trim() : "";
  if (text === "") throw new OpError("invalid", "A todo can't be empty", "text");
  if (present(draft.day)) checkDay(draft.day, "Bad day", "day");
  if (present(draft.deadline)) checkDay(draft.deadline, "Bad day", "deadline");
  if (present(draft.time) && !validTime(draft.time)) throw new OpError("invalid", "Bad time", "time");
  if (present(draft.duration)) checkDuration(draft.duration);
  if (present(draft.repeat)) checkRepeat(draft.repeat);
  const status = draft.status ?? "todo";
  checkStatus(status, "Bad status");
  const project = present(draft.project) ? projectId(ctx, draft.project) : undefined;
  const context = present(draft.context) ? recordId(ctx, draft.context, "context", ["project", "place"]) : project;
  if (present(fields.project) && kindOf(context) === "project" && context !== project) {
    throw new OpError("invalid", "A todo has one project, and its context names another one. Pick one of them.", "project");
  }
  const time = present(draft.time) ? (draft.time as string) : undefined;
  const people = Array.isArray(draft.people) ? draft.people.map((id) => recordId(ctx, id, "people", ["person", "org"])) : [];
  const reminder = reminderForm(draft.reminder);
  const change: TodoChange = {
    text,
    status,
    done: status === "done" ? ctx.now : null,
    rank: typeof draft.rank === "string" && RANK_PATTERN.test(draft.rank) ? draft.rank : topRank(ctx.state),
    day: present(draft.day) ? (draft.day as string) : time !== undefined ? ctx.today : undefined,
    time,
    duration: present(draft.duration) ? (draft.duration as number) : time !== undefined ? 30 : undefined,
    reminder,
    accept: reminder && isAgent(ctx) ? false : undefined,
    deadline: present(draft.deadline) ? (draft.deadline as string) : undefined,
    repeat: present(draft.repeat) ? (draft.repeat as Repeat) : undefined,
    context,
    project,
    people: [...new Set(people)],
    about: present(draft.about) ? aboutId(ctx, draft.about) : undefined,
  };
  const out: Checked = { change };
  if (typeof draft.notes === "string" && draft.notes.trim() !== "") out.notes = draft.notes;
  return out;
}

/** The new item: the patch builder's members laid over a bare item. */
function build(ctx: OpContext, id: string, change: TodoChange): Partial<VaultRecord> & { id: string; type: string; slug: string } {
  const bare: VaultRecord = {
    id,
    type: "item",
    slug: idRest(id),
    title: change.text ?? "",
    aliases: [],
    archived: null,
    created: ctx.now,
    createdBy: ctx.who,
    updated: ctx.now,
    updatedBy: ctx.who,
  };
  const { title, ...members } = todoPatch(bare, change);
  return { id, type: "item", slug: idRest(id), title: title as string, ...members };
}

function toastText(ctx: OpContext, change: TodoChange, explicitDuration: boolean): string {
  const parts = [`Added ${truncate32(change.text ?? "")}`];
  const context = change.context === undefined ? undefined : ctx.get(change.context);
  const named = context && (context.type === "project" || context.type === "place");
  if (named) parts.push(shortName(context));
  if (change.day !== undefined || !named) parts.push(whenPart(change, ctx.today, explicitDuration));
  if (change.deadline !== undefined && change.deadline !== change.day) parts.push(`due ${relativeDay(change.deadline, ctx.today)}`);
  const due = todoReminderMoment({ reminder: change.reminder, day: change.day, time: change.time });
  if (due !== undefined) parts.push(reminderPart(due, change.day, ctx.today));
  return parts.join(" · ");
}

export function addTodo(ctx: OpContext, args: OpArgs): ExecResult {
  const id = args["id"];
  if (typeof id !== "string" || !ITEM_ID.test(id)) throw new OpError("invalid", "Bad todo id", "id");
  const { draft, explicitDuration } = gather(ctx, args);
  const { change, notes } = check(ctx, draft, draftArgument(args["fields"], "fields"));
  const rec = build(ctx, id, change);
  if (notes !== undefined) {
    const inbox = ctx.state.folderWithRole("inbox");
    if (!inbox) throw new OpError("invalid", "The vault root is missing");
    rec["body"] = { folder: inbox.id, slug: uniqueSlug(ctx.state, "item", slugify(change.text ?? ""), id) };
  }
  ctx.create(rec);
  if (notes !== undefined) ctx.setBody(id, notes);
  const text = change.text ?? "";
  ctx.log("created", id, `Added ${truncate48(text)}`);
  return { toast: { text: toastText(ctx, change, explicitDuration), undo: true, name: truncate32(text) } };
}
