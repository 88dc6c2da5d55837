// The one address of a calendar view of a day: a week starts on its Monday, a month is named
// without its day.
import { weekStart } from "../../core/index";

export const CALENDAR_VIEWS = ["day", "week", "month"] as const;
export type CalendarView = (typeof CALENDAR_VIEWS)[number];

export function isCalendarView(value: unknown): value is CalendarView {
  return value === "day" || value === "week" || value === "month";
}

/** Throws on a day that does not exist, as the core's day helpers do. */
export function calendarLink(view: CalendarView, day: string): string {
  const date = view === "month" ? day.slice(0, 7) : view === "week" ? weekStart(day) : day;
  return `#/calendar/${view}/${date}`;
}
