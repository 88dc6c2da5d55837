// The check every start and end of a time passes, and the labels of a checked time.
import { addDays, parseCount, validDay } from "../../dates/dates";
import { dayLabel } from "../../dates/date-labels";
import { OpError } from "../../records/op-error";
import type { TimeFacet, VaultRecord } from "../../records/records";
import { clockOf, timeOf, validTime } from "../../todos/facets";
import { OUTSIDE_EVENT } from "../../todos/patch";

export const ENDS_BEFORE_START = "The event must end after it starts";

export interface CheckedTime {
  start: string;
  end: string;
  allDay: boolean;
}

const text = (value: unknown) => (typeof value === "string" ? value : "");

/**
 * A start and an end as stored: days for a whole-day time, "<day>T<HH:MM>:00" otherwise.
 * Every day and clock time must exist, so 2026-02-30 or 25:99 never reach the vault.
 */
export function checkTime(start: unknown, end: unknown, allDay: unknown): CheckedTime {
  const startDay = text(start).slice(0, 10);
  if (!validDay(startDay)) throw new OpError("invalid", "Pick a day", "start");
  const endText = text(end);
  if (allDay === true) {
    const given = endText.slice(0, 10);
    const endDay = validDay(given) ? given : addDays(startDay, 1);
    if (endDay <= startDay) throw new OpError("invalid", ENDS_BEFORE_START, "end");
    return { start: startDay, end: endDay, allDay: true };
  }
  const startClock = text(start).slice(11, 16);
  const endClock = endText.slice(11, 16);
  const endDay = endText.slice(0, 10);
  if (!validTime(startClock) || !validTime(endClock) || !validDay(endDay)) {
    throw new OpError("invalid", "Pick a start and an end time", "start");
  }
  const checked = { start: `${startDay}T${startClock}:00`, end: `${endDay}T${endClock}:00`, allDay: false };
  if (checked.end <= checked.start) throw new OpError("invalid", ENDS_BEFORE_START, "end");
  return checked;
}

/** "<day label>" for a whole-day time, "<day label> HH:MM" for a timed one. */
export function timeLabel(time: CheckedTime, today: string): string {
  const day = dayLabel(time.start.slice(0, 10), today);
  return time.allDay ? day : `${day} ${clockOf(time.start)}`;
}

export function minutesBetween(start: string, end: string): number {
  return Math.round(((parseCount(end) ?? 0) - (parseCount(start) ?? 0)) / 60_000);
}

/** A time the app owns; an outside calendar's is changed only there. */
export function ownTime(rec: VaultRecord): TimeFacet | undefined {
  const time = timeOf(rec);
  if (time && time.source !== "kora") throw new OpError("forbidden", OUTSIDE_EVENT);
  return time;
}
