// The pieces a quick-add line is read from: its tokens, durations, day phrases and repeat words.
// Day phrases are a narrower set than the day parser's: a captured line is free text, so words
// such as "yesterday" or "tmr" and forms such as "2.5" stay plain words here.
import { parseDay, weekdayLookup } from "../dates/date-parse";

/** A run of non-blank characters and where it lies in the whole input. */
export interface Token {
  text: string;
  start: number;
  end: number;
}

/** What a rule matched from a token on: its value and how many tokens it used. */
export interface Match<T> {
  value: T;
  used: number;
}

export type Repeat = "daily" | "weekly" | "monthly" | "yearly";

export function tokenize(text: string, from = 0): Token[] {
  const tokens: Token[] = [];
  const runs = /\S+/g;
  runs.lastIndex = from;
  for (let m = runs.exec(text); m; m = runs.exec(text)) {
    tokens.push({ text: m[0], start: m.index, end: m.index + m[0].length });
  }
  return tokens;
}

const NUMBER_WITH_UNIT = /^(\d+(?:[.,]\d+)?)(h|m|min|d)?$/i;
const UNIT_WORDS = new Set(["h", "m", "min", "mins", "minutes", "hour", "hours", "ur", "d", "day", "days"]);

function minutesIn(amount: string, unit: string): number {
  const n = Number(amount.replace(",", "."));
  const u = unit.toLowerCase();
  const factor = u.startsWith("h") || u === "ur" ? 60 : u.startsWith("d") ? 1440 : 1;
  return Math.round(n * factor);
}

/** "90m", "1,5h", "2 ur": minutes, from one token or a number and its unit. */
export function durationAt(tokens: readonly Token[], i: number): Match<number> | undefined {
  const m = NUMBER_WITH_UNIT.exec(tokens[i]?.text ?? "");
  if (!m) return undefined;
  const amount = m[1] as string;
  if (m[2] !== undefined) return { value: minutesIn(amount, m[2]), used: 1 };
  const unit = tokens[i + 1]?.text.toLowerCase();
  if (unit === undefined || !UNIT_WORDS.has(unit)) return undefined;
  return { value: minutesIn(amount, unit), used: 2 };
}

const DAY_WORDS = new Set(["today", "danes", "tomorrow", "jutri"]);
const RELATIVE = /^\+\d{1,3}[dw]$/i;
const DOTTED_DATE = /^\d{1,2}\.\d{1,2}\.(\d{4})?$/;
const DAY_NUMBER = /^\d{1,2}\.$/;
const MONTH_NUMBER = /^\d{1,2}\.?$/;
const YEAR = /^\d{4}$/;
const ISO_DAY = /^\d{4}-\d{2}-\d{2}$/;

function dayOf(text: string, today: string, used: number): Match<string> | undefined {
  const day = parseDay(text, today);
  return day === undefined ? undefined : { value: day, used };
}

/** A day named by the tokens from `i` on: "fri", "jutri", "+2w", "next week", "14.3.", "14. 3. 2026", ISO. */
export function dayPhraseAt(tokens: readonly Token[], i: number, today: string): Match<string> | undefined {
  const first = tokens[i]?.text;
  if (first === undefined) return undefined;
  const word = first.toLowerCase();
  if (DAY_WORDS.has(word) || weekdayLookup(word) !== undefined || RELATIVE.test(word)) return dayOf(word, today, 1);
  if (word === "next") return tokens[i + 1]?.text.toLowerCase() === "week" ? dayOf("next week", today, 2) : undefined;
  if (DOTTED_DATE.test(word) || ISO_DAY.test(word)) return dayOf(word, today, 1);
  if (!DAY_NUMBER.test(word)) return undefined;

  const month = tokens[i + 1]?.text;
  if (month === undefined || !MONTH_NUMBER.test(month)) return undefined;
  const year = tokens[i + 2]?.text;
  if (month.endsWith(".") && year !== undefined && YEAR.test(year)) return dayOf(`${first} ${month} ${year}`, today, 3);
  return dayOf(`${first} ${month}`, today, 2);
}

const REPEAT_WORDS: Record<string, Repeat> = {
  day: "daily",
  daily: "daily",
  dan: "daily",
  week: "weekly",
  weekly: "weekly",
  teden: "weekly",
  month: "monthly",
  monthly: "monthly",
  mesec: "monthly",
  year: "yearly",
  yearly: "yearly",
  leto: "yearly",
};

export function repeatWord(text: string): Repeat | undefined {
  const key = text.toLowerCase();
  return Object.hasOwn(REPEAT_WORDS, key) ? REPEAT_WORDS[key] : undefined;
}
