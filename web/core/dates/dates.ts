// Zone-less wall-clock dates and times. A value's digits are read as if they were universal
// time, so every day has exactly 24 hours and no daylight-saving shift ever applies.

export const DAY_MS = 86_400_000;
const MINUTE_MS = 60_000;

export const WEEKDAYS_SHORT = ["Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"] as const;
export const WEEKDAYS_LONG = ["Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"] as const;
export const MONTHS_SHORT = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"] as const;
export const MONTHS_LONG = [
  "January",
  "February",
  "March",
  "April",
  "May",
  "June",
  "July",
  "August",
  "September",
  "October",
  "November",
  "December",
] as const;

const WALL_CLOCK = /^(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2}))?)?$/;

function pad(n: number, width = 2): string {
  return String(n).padStart(width, "0");
}

function isLeapYear(year: number): boolean {
  return (year % 4 === 0 && year % 100 !== 0) || year % 400 === 0;
}

export function daysInMonth(year: number, month: number): number {
  if (month === 2) return isLeapYear(year) ? 29 : 28;
  return month === 4 || month === 6 || month === 9 || month === 11 ? 30 : 31;
}

/** Date.UTC reads years 0–99 as 1900–1999; set the full year instead. */
function utc(year: number, month: number, day: number, hours = 0, minutes = 0, seconds = 0): number {
  const d = new Date(0);
  d.setUTCFullYear(year, month - 1, day);
  d.setUTCHours(hours, minutes, seconds, 0);
  return d.getTime();
}

export function makeDay(year: number, month: number, day: number): string {
  return `${pad(year, 4)}-${pad(month)}-${pad(day)}`;
}

/**
 * The millisecond count of a day or timestamp read as universal time. Digits that name no real
 * date or clock time (February 30th, 24:00, 9:60) give nothing rather than rolling over into
 * a neighbouring value.
 */
export function parseCount(text: string): number | undefined {
  const m = WALL_CLOCK.exec(text);
  if (!m) return undefined;
  const year = Number(m[1]);
  const month = Number(m[2]);
  const day = Number(m[3]);
  const hours = Number(m[4] ?? 0);
  const minutes = Number(m[5] ?? 0);
  const seconds = Number(m[6] ?? 0);
  if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month)) return undefined;
  if (hours > 23 || minutes > 59 || seconds > 59) return undefined;
  return utc(year, month, day, hours, minutes, seconds);
}

export function countToTimestamp(count: number): string {
  return new Date(count).toISOString().slice(0, 19);
}

function countToDay(count: number): string {
  return countToTimestamp(count).slice(0, 10);
}

/** Midnight of the text's day; throws on text that is not a day or timestamp. */
function dayCount(text: string): number {
  const count = parseCount(text);
  if (count === undefined) throw new RangeError(`Not a date: ${text}`);
  return count - (((count % DAY_MS) + DAY_MS) % DAY_MS);
}

export function validDay(text: string): boolean {
  return /^\d{4}-\d{2}-\d{2}$/.test(text) && parseCount(text) !== undefined;
}

export function addDays(day: string, n: number): string {
  return countToDay(dayCount(day) + n * DAY_MS);
}

export function addMinutes(dayOrTimestamp: string, n: number): string {
  const count = parseCount(dayOrTimestamp);
  if (count === undefined) throw new RangeError(`Not a date: ${dayOrTimestamp}`);
  return countToTimestamp(count + n * MINUTE_MS);
}

export function daysBetween(a: string, b: string): number {
  return Math.round((dayCount(b) - dayCount(a)) / DAY_MS);
}

/** 0 for Sunday to 6 for Saturday. */
export function weekday(day: string): number {
  return new Date(dayCount(day)).getUTCDay();
}

/** The Monday on or before the day. */
export function weekStart(day: string): string {
  return addDays(day, -((weekday(day) + 6) % 7));
}

export function firstOfMonth(day: string): string {
  return countToDay(dayCount(day)).slice(0, 8) + "01";
}

/** The same day of the month n months later, clamped to that month's last day. */
export function addMonths(day: string, n: number): string {
  const d = new Date(dayCount(day));
  const index = d.getUTCFullYear() * 12 + d.getUTCMonth() + n;
  const year = Math.floor(index / 12);
  const month = index - year * 12 + 1;
  return makeDay(year, month, Math.min(d.getUTCDate(), daysInMonth(year, month)));
}

export function minutesOfTime(time: string): number {
  const [h = "", m = ""] = time.split(":");
  return (Number.parseInt(h, 10) || 0) * 60 + (Number.parseInt(m, 10) || 0);
}

export function timeOfMinutes(minutes: number): string {
  const clamped = Math.min(1439, Math.max(0, Math.round(minutes) || 0));
  return `${pad(Math.floor(clamped / 60))}:${pad(clamped % 60)}`;
}
