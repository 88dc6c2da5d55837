export {
  addDays,
  addMinutes,
  addMonths,
  countToTimestamp,
  daysBetween,
  daysInMonth,
  firstOfMonth,
  makeDay,
  minutesOfTime,
  parseCount,
  timeOfMinutes,
  validDay,
  weekday,
  weekStart,
} from "./dates";
export {
  DAY_RANGE_ORDER_MESSAGE,
  DAY_RANGE_TYPE_MESSAGE,
  parseDay,
  parseDayRange,
  parseMonth,
  parseTime,
  weekdayLookup,
  type DayRangeResult,
} from "./date-parse";
export {
  dailyNoteTitle,
  dayLabel,
  dayRangeLabel,
  durationLabel,
  headingDayLabel,
  longDate,
  monthLabel,
  numericDate,
  relativeDay,
  shortPastDay,
} from "./date-labels";
export { nextOccurrence, type Occurrence } from "./partial-date";
