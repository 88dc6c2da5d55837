// Typed days, months, times and day ranges, in English and Slovenian side by side. "Today" is
// always the caller's (the app clock), never the machine's, so results are reproducible.
import { addDays, addMonths, daysInMonth, firstOfMonth, makeDay, parseCount, validDay, weekday, weekStart } from "./dates";

const WEEKDAY_WORDS: Record<string, number> = {};
for (const [n, words] of [
  [0, "sun sunday ned nedelja"],
  [1, "mon monday pon ponedeljek"],
  [2, "tue tues tuesday tor torek"],
  [3, "wed wednesday sre sreda"],
  [4, "thu thur thurs thursday čet cet četrtek cetrtek"],
  [5, "fri friday pet petek"],
  [6, "sat saturday sob sobota"],
] as const) {
  for (const word of words.split(" ")) WEEKDAY_WORDS[word] = n;
}

const MONTH_WORDS: Record<string, number> = {};
for (const [n, words] of [
  [1, "jan january januar"],
  [2, "feb february februar"],
  [3, "mar march marec"],
  [4, "apr april"],
  [5, "may maj"],
  [6, "jun june junij"],
  [7, "jul july julij"],
  [8, "aug august avg avgust"],
  [9, "sep sept september"],
  [10, "oct october okt oktober"],
  [11, "nov november"],
  [12, "dec december"],
] as const) {
  for (const word of words.split(" ")) MONTH_WORDS[word] = n;
}

const DAY_WORDS: Record<string, number> = {
  today: 0,
  danes: 0,
  tod: 0,
  tomorrow: 1,
  jutri: 1,
  tmr: 1,
  tom: 1,
  yesterday: -1,
  včeraj: -1,
};

/** The weekday number (0 Sunday … 6 Saturday) of a weekday word, matched whole. */
export function weekdayLookup(word: string): number | undefined {
  const key = word.toLowerCase();
  return Object.hasOwn(WEEKDAY_WORDS, key) ? WEEKDAY_WORDS[key] : undefined;
}

function dayIfValid(year: number, month: number, day: number): string | undefined {
  if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month)) return undefined;
  return makeDay(year, month, day);
}

const RELATIVE = /^\+(\d{1,3})\s*([dw])$/;
const ISO_DAY = /^\d{4}-\d{2}-\d{2}$/;
// "14. 3.", "14.3", "14. 3. 2026", "14. 3 2026"; a year needs a full stop or a blank before it.
const NUMERIC_DAY = /^(\d{1,2})\.\s*(\d{1,2})(?:\.\s*(\d{4})|\s+(\d{4})|\.)?$/;

/**
 * A typed day: words, weekdays, "+2w", ISO or "14. 3.". Without a year, a date goes to the year
 * that puts it closest to `near` when given, else to the next time it comes round from today.
 */
export function parseDay(text: string, today: string, near?: string): string | undefined {
  const t = text.trim().toLowerCase();
  if (!t) return undefined;

  if (Object.hasOwn(DAY_WORDS, t)) return addDays(today, DAY_WORDS[t] ?? 0);
  if (t === "next week") return weekStart(addDays(today, 7));
  if (t === "weekend" || t === "this weekend") {
    const wd = weekday(today);
    return wd === 6 || wd === 0 ? today : addDays(today, 6 - wd);
  }

  const target = weekdayLookup(t);
  if (target !== undefined) {
    const ahead = (target - weekday(today) + 7) % 7;
    return addDays(today, ahead === 0 ? 7 : ahead);
  }

  const relative = RELATIVE.exec(t);
  if (relative) return addDays(today, Number(relative[1]) * (relative[2] === "w" ? 7 : 1));

  if (ISO_DAY.test(t)) return validDay(t) ? t : undefined;

  const numeric = NUMERIC_DAY.exec(t);
  if (!numeric) return undefined;
  const day = Number(numeric[1]);
  const month = Number(numeric[2]);
  const year = numeric[3] ?? numeric[4];
  if (year !== undefined) return dayIfValid(Number(year), month, day);

  if (near !== undefined) {
    const nearCount = parseCount(near);
    if (nearCount === undefined) return undefined;
    const nearYear = Number(near.slice(0, 4));
    let best: string | undefined;
    let bestDistance = Infinity;
    for (const y of [nearYear, nearYear - 1, nearYear + 1]) {
      const candidate = dayIfValid(y, month, day);
      if (candidate === undefined) continue;
      const distance = Math.abs((parseCount(candidate) ?? 0) - nearCount);
      if (distance < bestDistance) {
        best = candidate;
        bestDistance = distance;
      }
    }
    return best;
  }

  const thisYear = Number(today.slice(0, 4));
  const inThisYear = dayIfValid(thisYear, month, day);
  if (inThisYear === undefined || inThisYear >= today.slice(0, 10)) return inThisYear;
  return dayIfValid(thisYear + 1, month, day);
}

/** A typed month, "YYYY-MM". Without a year, months after next month belong to last year. */
export function parseMonth(text: string, today: string): string | undefined {
  const t = text.trim().toLowerCase().replace(/\s+/g, " ");
  let month: number | undefined;
  let year: number | undefined;
  let m: RegExpExecArray | null;
  if ((m = /^(\d{4})-(\d{1,2})$/.exec(t))) {
    year = Number(m[1]);
    month = Number(m[2]);
  } else if ((m = /^(\d{1,2}) ?[./] ?(\d{4})$/.exec(t))) {
    month = Number(m[1]);
    year = Number(m[2]);
  } else if ((m = /^(\d{1,2})\.?$/.exec(t))) {
    month = Number(m[1]);
  } else if ((m = /^([a-z]+)\.?(?: (\d{4}))?$/.exec(t))) {
    const name = m[1] ?? "";
    if (!Object.hasOwn(MONTH_WORDS, name)) return undefined;
    month = MONTH_WORDS[name];
    if (m[2] !== undefined) year = Number(m[2]);
  }
  if (month === undefined || month < 1 || month > 12) return undefined;
  const mm = String(month).padStart(2, "0");
  if (year !== undefined) return `${String(year).padStart(4, "0")}-${mm}`;

  const thisYear = Number(today.slice(0, 4));
  const nextMonth = addMonths(firstOfMonth(today), 1).slice(0, 7);
  const candidate = `${today.slice(0, 4)}-${mm}`;
  return candidate <= nextMonth ? candidate : `${String(thisYear - 1).padStart(4, "0")}-${mm}`;
}

/** "9.30", "09:30" or "9h" as "HH:MM"; an hour past 23 or a minute past 59 is no time. */
export function parseTime(text: string): string | undefined {
  const t = text.trim();
  const m = /^(\d{1,2})(?:[:.](\d{2})|h)$/.exec(t);
  if (!m) return undefined;
  const hours = Number(m[1]);
  const minutes = Number(m[2] ?? 0);
  if (hours > 23 || minutes > 59) return undefined;
  return `${String(hours).padStart(2, "0")}:${String(minutes).padStart(2, "0")}`;
}

export const DAY_RANGE_TYPE_MESSAGE = "Type one or two dates, like 1. 10. – 31. 10.";
export const DAY_RANGE_ORDER_MESSAGE = "The first date is after the second.";

export type DayRangeResult =
  | { ok: true; span: string; from: string; to: string }
  | { ok: false; message: string };

// A hyphen after a blank, any en or em dash, "..", or a hyphen right after a full stop; a hyphen
// inside "2026-03-01" splits nothing. Blanks around it go with the trimming of the parts, which
// keeps the split linear in the length of the text.
const RANGE_SEPARATOR = /(?<=\s)-|[–—]|\.\.|(?<=\.)-/;

/**
 * "1. 10. – 31. 10." as the span "2026-10-01..2026-10-31". Either side may be left empty for an
 * open end; one date alone is a span of that day.
 */
export function parseDayRange(text: string, today: string): DayRangeResult {
  const parts = text.trim().split(RANGE_SEPARATOR);
  if (parts.length > 2) return { ok: false, message: DAY_RANGE_TYPE_MESSAGE };
  const [first = "", second] = parts.map((p) => p.trim());

  let from = "";
  if (first) {
    from = parseDay(first, today, today) ?? "";
    if (!from) return { ok: false, message: DAY_RANGE_TYPE_MESSAGE };
  }
  let to = "";
  if (second === undefined) to = from;
  else if (second) {
    to = parseDay(second, today, from || today) ?? "";
    if (!to) return { ok: false, message: DAY_RANGE_TYPE_MESSAGE };
  }
  if (!from && !to) return { ok: false, message: DAY_RANGE_TYPE_MESSAGE };
  if (from && to && from > to) return { ok: false, message: DAY_RANGE_ORDER_MESSAGE };
  return { ok: true, span: `${from}..${to}`, from, to };
}
