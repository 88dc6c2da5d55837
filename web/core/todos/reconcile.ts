// A todo's reminder when the todo moves: a relative one follows the todo, an absolute one on
// the todo's day moves with it, and one that would fall in the past goes away.
import { addMinutes, daysBetween, minutesOfTime } from "../dates/dates";
import { relativeDay } from "../dates/date-labels";
import type { TodoChange } from "./patch";
import { momentLabel } from "./texts";
import type { TodoView } from "./views";

const UNTIMED_AT = "09:00";

const withSeconds = (stamp: string) => (stamp.length === 16 ? `${stamp}:00` : stamp);

/** The moment a day at a time (09:00 without one) plus minutes comes round. */
function offsetMoment(day: string, time: string | null | undefined, offset: number): string {
  return addMinutes(`${day}T${time ?? UNTIMED_AT}:00`, offset);
}

/** When the todo's reminder is due by its own rule: `at` as is, an offset from the todo's day and time; none without a day. */
export function todoReminderMoment(view: Pick<TodoView, "reminder" | "day" | "time">): string | undefined {
  const reminder = view.reminder;
  if (!reminder) return undefined;
  if ("at" in reminder) return withSeconds(reminder.at);
  return view.day ? offsetMoment(view.day, view.time, reminder.offset) : undefined;
}

export type ReconcileResult = "none" | "removed" | "stays" | "kept" | "moved";

export interface Reconciliation {
  result: ReconcileResult;
  /** Todo-view fields for the patch builder; empty when the entry is left as it is. */
  change: TodoChange;
  /** The reminder's moment after the plan: for `stays`, `kept` and `moved`. */
  moment?: string;
  /** Appended to the op's toast: "", " · reminder removed", " · reminder stays …", " · reminder …". */
  suffix: string;
  /** The line a preview of the plan shows; none when there is nothing to warn about. */
  line?: string;
}

const REMOVED: TodoChange = { reminder: undefined, fired: undefined, snoozed: undefined };

function removed(): Reconciliation {
  return { result: "removed", change: { ...REMOVED }, suffix: " · reminder removed", line: "Reminder will be removed" };
}

function settled(result: "kept" | "moved", moment: string, day: string, today: string, change: TodoChange): Reconciliation {
  const clock = moment.slice(11, 16);
  const suffix = moment.slice(0, 10) === day ? ` · reminder ${clock}` : ` · reminder ${momentLabel(moment, today)}`;
  const out: Reconciliation = { result, change, moment, suffix };
  if (result === "moved") out.line = `Reminder moves to ${relativeDay(moment.slice(0, 10), today)} ${clock}`;
  return out;
}

/** Kept when unchanged, removed when no longer ahead, else moved with its firing forgotten. */
function outcome(old: string | undefined, next: string, now: string, day: string, reminder: TodoView["reminder"]): Reconciliation {
  const today = now.slice(0, 10);
  if (next === old) return settled("kept", next, day, today, {});
  if (next <= now) return removed();
  return settled("moved", next, day, today, { reminder, fired: undefined, snoozed: undefined });
}

/**
 * The todo's first reminder after planning it on `day` at `time`; no day (null) unplans it,
 * no time (null or undefined) plans it untimed. `now` is the app clock's timestamp.
 */
export function reconcileReminder(
  view: Pick<TodoView, "reminder" | "day" | "time">,
  day: string | null | undefined,
  time: string | null | undefined,
  now: string,
): Reconciliation {
  const reminder = view.reminder;
  if (!reminder) return { result: "none", change: {}, suffix: "" };
  const current = todoReminderMoment(view);

  if ("offset" in reminder) {
    if (!day) return removed();
    return outcome(current, offsetMoment(day, time, reminder.offset), now, day, reminder);
  }

  const at = withSeconds(reminder.at);
  if (!day || !view.day || at.slice(0, 10) !== view.day) {
    const today = now.slice(0, 10);
    return { result: "stays", change: {}, moment: at, suffix: ` · reminder stays ${momentLabel(at, today)}`, line: `Reminder stays ${momentLabel(at, today)}` };
  }
  let shift = daysBetween(view.day, day) * 1440;
  if (view.time && time) shift += minutesOfTime(time) - minutesOfTime(view.time);
  const next = addMinutes(at, shift);
  return outcome(at, next, now, day, { at: next });
}
