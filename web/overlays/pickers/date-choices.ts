// What the date and month pickers offer: presets, the reading of typed text, and the days of a
// month view or the months of a year view. "Today" is always the caller's (the app clock).
import { addDays, addMonths, dayLabel, firstOfMonth, longDate, monthLabel, parseDay, parseMonth, relativeDay, weekday, weekStart } from "../../core/index";
import { MONTHS_LONG, MONTHS_SHORT } from "../../core/dates/dates";

export interface DatePreset {
  label: string;
  value: string;
  /** The date it stands for, as the app labels dates. */
  hint: string;
}

export function dayPresets(today: string, near?: string): DatePreset[] {
  const preset = (label: string, value: string) => ({ label, value, hint: dayLabel(value, today) });
  if (near !== undefined) return [preset("Today", today), preset("Yesterday", addDays(today, -1))];
  return [
    preset("Today", today),
    preset("Tomorrow", addDays(today, 1)),
    preset("This weekend", parseDay("this weekend", today) ?? today),
    preset("Next week", parseDay("next week", today) ?? today),
  ];
}

export function monthPresets(today: string): DatePreset[] {
  const thisMonth = today.slice(0, 7);
  const lastMonth = addMonths(firstOfMonth(today), -1).slice(0, 7);
  return [
    { label: "This month", value: thisMonth, hint: monthLabel(thisMonth, today) },
    { label: "Last month", value: lastMonth, hint: monthLabel(lastMonth, today) },
  ];
}

export interface TypedDate {
  /** The parse, when the text is a date (or month). */
  value?: string;
  /** The parse's relative label, or why there is none. */
  label: string;
  /** The date spelled out, when the label alone does not say it. */
  detail?: string;
}

/** "March 2026" of a "YYYY-MM" month or a day. */
export function monthTitle(month: string): string {
  const index = Number(month.slice(5, 7)) - 1;
  return `${MONTHS_LONG[index] ?? ""} ${month.slice(0, 4)}`;
}

/** The reading of typed text; nothing while the field is empty. */
export function readTyped(text: string, today: string, options: { month?: boolean; near?: string }): TypedDate | null {
  if (!text.trim()) return null;
  if (options.month) {
    const value = parseMonth(text, today);
    return value ? { value, label: monthLabel(value, today), detail: monthTitle(value) } : { label: "Not a month" };
  }
  const value = parseDay(text, today, options.near);
  if (!value) return { label: "Not a date" };
  const label = relativeDay(value, today);
  const spelled = dayLabel(value, today);
  return label === spelled ? { value, label } : { value, label, detail: spelled };
}

export interface DayCell {
  day: string;
  /** "Saturday, 14 March 2026" */
  name: string;
  number: number;
  inMonth: boolean;
  today: boolean;
  picked: boolean;
  weekend: boolean;
}

/** The 42 days shown for a month ("YYYY-MM"), from the Monday on or before its first day. */
export function monthDays(month: string, today: string, picked?: string | null): DayCell[] {
  const start = weekStart(`${month}-01`);
  return Array.from({ length: 42 }, (_, i) => {
    const day = addDays(start, i);
    const wd = weekday(day);
    return {
      day,
      name: longDate(day),
      number: Number(day.slice(8, 10)),
      inMonth: day.startsWith(month),
      today: day === today,
      picked: day === picked,
      weekend: wd === 0 || wd === 6,
    };
  });
}

export interface MonthCell {
  month: string;
  /** "March 2026" */
  name: string;
  short: string;
  current: boolean;
  picked: boolean;
}

export function yearMonths(year: number, today: string, picked?: string | null): MonthCell[] {
  const y = String(year).padStart(4, "0");
  return MONTHS_SHORT.map((short, i) => {
    const month = `${y}-${String(i + 1).padStart(2, "0")}`;
    return { month, name: monthTitle(month), short, current: today.startsWith(month), picked: month === picked };
  });
}

/** The month a "YYYY-MM" month is `n` months from. */
export function shiftMonth(month: string, n: number): string {
  return addMonths(`${month}-01`, n).slice(0, 7);
}
