// Reading the facets that make an item a todo or an event: typed accessors that tolerate
// records written before a facet had all its members.
import { parseTime } from "../dates/date-parse";
import { parseCount } from "../dates/dates";
import type { LinksFacet, ReminderEntry, TaskFacet, TimeFacet, VaultRecord } from "../records/records";

export type TodoStatus = "todo" | "doing" | "waiting" | "done";
export type Repeat = "daily" | "weekly" | "monthly" | "yearly";

export const TODO_STATUSES: readonly TodoStatus[] = ["todo", "doing", "waiting", "done"];
export const REPEATS: readonly Repeat[] = ["daily", "weekly", "monthly", "yearly"];

/** The calendar of events made in the app. */
export const PERSONAL = "Personal";

/** A todo's task facet, with `next`: the occurrence a repeating todo made when it was completed. */
export type Task = TaskFacet & { next?: string };

function object<T>(value: unknown): T | undefined {
  return value && typeof value === "object" && !Array.isArray(value) ? (value as T) : undefined;
}

export function taskOf(rec: VaultRecord): Task | undefined {
  return object<Task>(rec["task"]);
}

export function timeOf(rec: VaultRecord): TimeFacet | undefined {
  return object<TimeFacet>(rec["time"]);
}

export function linksOf(rec: VaultRecord): LinksFacet | undefined {
  return object<LinksFacet>(rec["links"]);
}

export function remindersOf(rec: VaultRecord): readonly ReminderEntry[] {
  const list = rec["reminders"];
  return Array.isArray(list) ? (list as ReminderEntry[]) : [];
}

/** The entry a todo reads and writes as its reminder. */
export function firstReminder(rec: VaultRecord): ReminderEntry | undefined {
  return remindersOf(rec)[0];
}

/** "HH:MM" of a timestamp that holds a clock time. */
export function clockOf(stamp: string): string | undefined {
  return /^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}/.test(stamp) ? stamp.slice(11, 16) : undefined;
}

/** A time at a clock time, rather than a whole day. */
export function isTimed(time: TimeFacet | undefined): time is TimeFacet {
  return !!time && !time.allDay && clockOf(time.start) !== undefined;
}

/** Minutes from start to end of a timed facet; none for a whole-day one or unreadable ends. */
export function timedLength(time: TimeFacet | undefined): number | undefined {
  if (!isTimed(time)) return undefined;
  const start = parseCount(time.start);
  const end = parseCount(time.end);
  if (start === undefined || end === undefined) return undefined;
  return Math.round((end - start) / 60_000);
}

/** A valid "HH:MM" clock time: 00:00 to 23:59. */
export function validTime(text: unknown): text is string {
  return typeof text === "string" && /^\d{2}:\d{2}$/.test(text) && parseTime(text) === text;
}

/** The record kind of an id: "place" for "place:home". */
export function kindOf(id: string | undefined): string | undefined {
  if (id === undefined) return undefined;
  const colon = id.indexOf(":");
  return colon < 0 ? undefined : id.slice(0, colon);
}
