// The patch builder: every todo op states its change in todo-view fields, and this turns it
// into the members of the item to write.
import { addMinutes, validDay } from "../dates/dates";
import { OpError } from "../records/op-error";
import type { ReminderEntry, TimeFacet, VaultRecord } from "../records/records";
import { isTimed, kindOf, linksOf, remindersOf, taskOf, timedLength, timeOf, validTime, type Task } from "./facets";
import { todoViewOf, type TodoView } from "./views";

/** The todo-view fields an op may change; a key that is present counts as touched, even when undefined. */
export type TodoChange = Partial<
  Pick<
    TodoView,
    | "text"
    | "status"
    | "done"
    | "rank"
    | "deadline"
    | "repeat"
    | "project"
    | "day"
    | "time"
    | "duration"
    | "reminder"
    | "fired"
    | "snoozed"
    | "accept"
    | "context"
    | "people"
    | "about"
  >
>;

/** Members to lay over the item with `OpContext.patch`; an undefined member removes it. */
export type ItemPatch = Record<string, unknown>;

export const OUTSIDE_EVENT = "This event comes from Google Calendar. Change it there.";
const DEFAULT_LENGTH = 30;

const touched = (change: TodoChange, keys: readonly (keyof TodoChange)[]) => keys.some((key) => Object.hasOwn(change, key));

function defined<T extends object>(value: T): T {
  for (const key of Object.keys(value)) if ((value as Record<string, unknown>)[key] === undefined) delete (value as Record<string, unknown>)[key];
  return value;
}

function checkPlan(v: TodoView): void {
  if (v.day !== undefined && !validDay(v.day)) throw new OpError("invalid", "Bad day", "day");
  if (v.time !== undefined && !validTime(v.time)) throw new OpError("invalid", "Bad time", "time");
  if (v.duration !== undefined && !(Number.isInteger(v.duration) && v.duration > 0)) throw new OpError("invalid", "Bad duration", "duration");
}

function taskMembers(item: VaultRecord, v: TodoView, planning: boolean): Task {
  const stored = taskOf(item);
  const status = v.done ? "done" : v.status === "doing" || v.status === "waiting" ? v.status : "todo";
  const day = planning ? (v.day !== undefined && v.time === undefined ? v.day : undefined) : stored?.day;
  return defined<Task>({
    status,
    done: v.done ?? null,
    rank: v.rank,
    deadline: v.deadline,
    repeat: v.repeat,
    duration: v.duration,
    day,
    // The successor a completed repeating todo made; it outlives reopening.
    next: stored?.next,
  });
}

function timeMembers(item: VaultRecord, v: TodoView): TimeFacet | undefined {
  if (v.day === undefined || v.time === undefined) return undefined;
  const existing = timeOf(item);
  const start = `${v.day}T${v.time}:00`;
  const eventLength = existing?.calendar !== undefined && isTimed(existing) ? timedLength(existing) : undefined;
  const length = v.duration ?? (eventLength !== undefined && eventLength > 0 ? eventLength : DEFAULT_LENGTH);
  return { ...(existing ?? { source: "kora" }), start, end: addMinutes(start, length), allDay: false } as TimeFacet;
}

function remindersMembers(item: VaultRecord, v: TodoView): ReminderEntry[] | undefined {
  const [old, ...rest] = remindersOf(item);
  if (!v.reminder) return rest.length > 0 ? rest : undefined;
  const moment: Partial<ReminderEntry> =
    "at" in v.reminder
      ? { at: v.reminder.at.length === 16 ? `${v.reminder.at}:00` : v.reminder.at }
      : { offset: v.reminder.offset, from: old?.offset !== undefined ? old.from : undefined };
  const entry = defined<ReminderEntry>({
    key: old?.key ?? "r1",
    ...moment,
    label: old?.label,
    by: old?.by,
    fired: v.fired,
    snoozed: v.snoozed,
    accept: v.accept,
  });
  return [entry, ...rest];
}

function linksMembers(item: VaultRecord, v: TodoView): Record<string, unknown> | undefined {
  const old = linksOf(item);
  const kind = kindOf(v.context);
  const links = defined<Record<string, unknown>>({
    people: v.people.length > 0 ? v.people : undefined,
    project: kind === "project" ? v.context : v.project,
    place: kind === "place" ? v.context : undefined,
    about: v.about,
    // A moment in a recording belongs to the record it points into.
    aboutAt: old?.about !== undefined && old.about === v.about ? old.aboutAt : undefined,
  });
  return Object.keys(links).length > 0 ? links : undefined;
}

/**
 * The members to write for a change of the item's todo view. Planning (day, time or duration)
 * rewrites the time facet, so an outside event refuses it; the task, the first reminder entry
 * and the links are rebuilt from the merged view only when one of their fields is touched.
 */
export function todoPatch(item: VaultRecord, change: TodoChange): ItemPatch {
  const v: TodoView = { ...todoViewOf(item), ...change };
  if (v.people === undefined) v.people = [];
  const patch: ItemPatch = {};
  if (Object.hasOwn(change, "text")) patch["title"] = v.text;

  const planning = touched(change, ["day", "time", "duration"]);
  const time = timeOf(item);
  if (planning && time && time.source !== "kora") throw new OpError("forbidden", OUTSIDE_EVENT);
  if (planning) checkPlan(v);

  if (planning || touched(change, ["status", "done", "rank", "deadline", "repeat"])) patch["task"] = taskMembers(item, v, planning);
  if (planning) patch["time"] = timeMembers(item, v);
  if (touched(change, ["reminder", "fired", "snoozed", "accept"])) patch["reminders"] = remindersMembers(item, v);
  if (touched(change, ["context", "project", "people", "about"])) patch["links"] = linksMembers(item, v);
  return patch;
}
