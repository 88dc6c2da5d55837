// Pieces of the texts that todo and event ops put into toasts and activity entries.
import { addMinutes } from "../dates/dates";
import { dayLabel, relativeDay } from "../dates/date-labels";
import { STATUS_LABELS } from "./views";
import type { TodoStatus } from "./facets";

/** Longer than 32 characters: the first 31, trailing blanks removed, and "…". For todo toasts. */
export function truncate32(text: string): string {
  const chars = Array.from(text);
  return chars.length > 32 ? `${chars.slice(0, 31).join("").trimEnd()}…` : text;
}

/** Longer than 48 characters: the first 47 and "…". For activity texts and event toasts. */
export function truncate48(text: string): string {
  const chars = Array.from(text);
  return chars.length > 48 ? `${chars.slice(0, 47).join("")}…` : text;
}

export interface WhenFields {
  day?: string | undefined;
  time?: string | undefined;
  duration?: number | undefined;
}

/**
 * "no date"; else the relative day, then " HH:MM" for a timed todo, or " HH:MM–HH:MM" when the
 * caller set the duration itself (a default length is not worth a range).
 */
export function whenPart(when: WhenFields, today: string, explicitDuration = false): string {
  if (!when.day) return "no date";
  let text = relativeDay(when.day, today);
  if (when.time) {
    text += ` ${when.time}`;
    if (explicitDuration && when.duration !== undefined && when.duration > 0) {
      text += `–${addMinutes(`${when.day}T${when.time}:00`, when.duration).slice(11, 16)}`;
    }
  }
  return text;
}

/** "<day label> HH:MM" of a timestamp, the year shown only outside today's year. */
export function momentLabel(moment: string, today: string): string {
  return `${dayLabel(moment.slice(0, 10), today)} ${moment.slice(11, 16)}`;
}

/** "reminder HH:MM" on the todo's own day, else "reminder <day label> HH:MM". */
export function reminderPart(moment: string, day: string | undefined, today: string): string {
  return moment.slice(0, 10) === day ? `reminder ${moment.slice(11, 16)}` : `reminder ${momentLabel(moment, today)}`;
}

/** The toast of a status change from one effective status to another. */
export function statusToast(text: string, from: TodoStatus, to: TodoStatus): string {
  if (to === "done") return `Done · ${truncate32(text)}`;
  if (from === "done") return `Reopened ${truncate32(text)} · ${STATUS_LABELS[to]}`;
  return `Moved ${truncate32(text)} to ${STATUS_LABELS[to]}`;
}
