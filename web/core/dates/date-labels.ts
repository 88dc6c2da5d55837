// Labels for days, months, ranges and durations. The reference day (normally today) comes last;
// a label of text that is not a date shows the text itself rather than failing a whole screen.
import { daysBetween, MONTHS_LONG, MONTHS_SHORT, parseCount, WEEKDAYS_LONG, WEEKDAYS_SHORT } from "./dates";

interface DayParts {
  year: number;
  month: number;
  day: number;
  weekday: number;
}

function partsOf(text: string): DayParts | undefined {
  const count = parseCount(text);
  if (count === undefined) return undefined;
  const d = new Date(count);
  return { year: d.getUTCFullYear(), month: d.getUTCMonth() + 1, day: d.getUTCDate(), weekday: d.getUTCDay() };
}

function shortWeekday(p: DayParts): string {
  return WEEKDAYS_SHORT[p.weekday] ?? "";
}

function yearOf(reference: string | undefined): number | undefined {
  return reference === undefined ? undefined : partsOf(reference)?.year;
}

function yearSuffix(year: number, reference: string | undefined): string {
  return year === yearOf(reference) ? "" : ` ${year}`;
}

/** "16. 3.", with the year when there is no reference or it is another year: "2. 1. 2027". */
export function numericDate(day: string, reference?: string): string {
  const p = partsOf(day);
  if (!p) return day;
  return `${p.day}. ${p.month}.${yearSuffix(p.year, reference)}`;
}

/** "Mon 16. 3." */
export function dayLabel(day: string, reference?: string): string {
  const p = partsOf(day);
  if (!p) return day;
  return `${shortWeekday(p)} ${numericDate(day, reference)}`;
}

/** "today", "tomorrow", else the day label. */
export function relativeDay(day: string, today: string): string {
  if (!partsOf(day) || !partsOf(today)) return dayLabel(day, today);
  const ahead = daysBetween(today, day);
  if (ahead === 0) return "today";
  if (ahead === 1) return "tomorrow";
  return dayLabel(day, today);
}

/** "Today", "Tomorrow", "Tue" for the rest of the coming week, else the day label; then the time. */
export function headingDayLabel(day: string | undefined, time: string | undefined, today: string): string {
  if (!day) return time ?? "";
  let label: string;
  const p = partsOf(day);
  if (!p || !partsOf(today)) label = day;
  else {
    const ahead = daysBetween(today, day);
    if (ahead === 0) label = "Today";
    else if (ahead === 1) label = "Tomorrow";
    else if (ahead >= 2 && ahead <= 6) label = shortWeekday(p);
    else label = dayLabel(day, today);
  }
  return time ? `${label} ${time}` : label;
}

/** "today", "Thu" for the six days before, else the numeric date. */
export function shortPastDay(day: string, today: string): string {
  const p = partsOf(day);
  if (!p || !partsOf(today)) return day;
  const before = daysBetween(day, today);
  if (before === 0) return "today";
  if (before >= 1 && before <= 6) return shortWeekday(p);
  return numericDate(day, today);
}

/** "Sat 14 Mar" */
export function dailyNoteTitle(day: string): string {
  const p = partsOf(day);
  if (!p) return day;
  return `${shortWeekday(p)} ${p.day} ${MONTHS_SHORT[p.month - 1]}`;
}

/** "Saturday, 14 March 2026" */
export function longDate(day: string): string {
  const p = partsOf(day);
  if (!p) return day;
  return `${WEEKDAYS_LONG[p.weekday]}, ${p.day} ${MONTHS_LONG[p.month - 1]} ${p.year}`;
}

/** "Mar", or "Jan 2027" in another year than the reference's. Takes a month or a day. */
export function monthLabel(month: string, reference?: string): string {
  const p = partsOf(/^\d{4}-\d{2}$/.test(month) ? `${month}-01` : month);
  if (!p) return month;
  return `${MONTHS_SHORT[p.month - 1]}${yearSuffix(p.year, reference)}`;
}

/** "9.–15. 3.", "28. 2.–6. 3.", or both dates with years across years. */
export function dayRangeLabel(from: string, to: string, reference?: string): string {
  const a = partsOf(from);
  const b = partsOf(to);
  if (!a || !b) return `${numericDate(from)}–${numericDate(to)}`;
  if (a.year !== b.year) return `${numericDate(from)}–${numericDate(to)}`;
  const suffix = yearSuffix(b.year, reference);
  if (a.month === b.month) return `${a.day}.–${b.day}. ${b.month}.${suffix}`;
  return `${a.day}. ${a.month}.–${b.day}. ${b.month}.${suffix}`;
}

/** "45 min", "2 h", "1 h 30", "2 h 05". */
export function durationLabel(minutes: number): string {
  const total = Math.round(minutes);
  if (total < 60) return `${total} min`;
  const hours = Math.floor(total / 60);
  const rest = total % 60;
  return rest === 0 ? `${hours} h` : `${hours} h ${String(rest).padStart(2, "0")}`;
}
