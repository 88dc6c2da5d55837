// When birthdays and other person dates come round; they are stored with or without the year,
// "1990-03-14" or "--03-14".
import { daysInMonth, makeDay } from "./dates";

const PARTIAL = /^(\d{4}|-)-(\d{2})-(\d{2})$/;

interface PartialParts {
  year: number | undefined;
  month: number;
  day: number;
}

function partsOf(text: string): PartialParts | undefined {
  const m = PARTIAL.exec(text);
  if (!m) return undefined;
  const year = m[1] === "-" ? undefined : Number(m[1]);
  const month = Number(m[2]);
  const day = Number(m[3]);
  // Without a year the day is checked against a leap year, so --02-29 is a date.
  if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year ?? 2000, month)) return undefined;
  return { year, month, day };
}

export interface Occurrence {
  day: string;
  /** The age reached on that day, when the year is known. */
  age?: number;
}

/** The next time the date comes round on or after `from`; 29 February falls on the 28th in other years. */
export function nextOccurrence(partial: string, from: string): Occurrence | undefined {
  const p = partsOf(partial);
  if (!p) return undefined;
  const inYear = (year: number) => makeDay(year, p.month, Math.min(p.day, daysInMonth(year, p.month)));
  let year = Number(from.slice(0, 4));
  let day = inYear(year);
  if (day < from.slice(0, 10)) day = inYear(++year);
  return p.year === undefined ? { day } : { day, age: year - p.year };
}
