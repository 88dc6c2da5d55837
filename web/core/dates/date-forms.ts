// Shapes of stored date texts.
import { daysInMonth, validDay } from "./dates";

export const TIMESTAMP_PATTERN = /^\d{4}-\d{2}-\d{2}(T\d{2}:\d{2}(:\d{2})?)?$/;
export const DAY_PATTERN = /^\d{4}-\d{2}-\d{2}$/;

/** A "YYYY-MM-DD" text naming a day that exists. */
export function isCalendarDay(value: unknown): value is string {
  return typeof value === "string" && validDay(value);
}

/** "YYYY-MM-DD" or "--MM-DD"; without a year the day is checked against leap year 2000. */
export function isPartialDate(value: unknown): value is string {
  if (typeof value !== "string") return false;
  const match = /^(\d{4}|-)-(\d{2})-(\d{2})$/.exec(value);
  if (!match) return false;
  const year = match[1] === "-" ? 2000 : Number(match[1]);
  const month = Number(match[2]);
  const day = Number(match[3]);
  return month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month);
}
