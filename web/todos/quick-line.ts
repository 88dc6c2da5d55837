// What a quick-add line shows of its parse: the chips of the parse line with their labels and
// accessible names, and the highlighted spans of the mirror behind the input.
import { dayLabel, headingDayLabel, relativeDay, shortName, todoReminderMoment, type QuickChip, type QuickChipKind, type QuickParse, type VaultState } from "../core/index";
import type { IconName } from "../frame/ui/icons";

/** Todo fields a quick-add line starts from, as `todo.add` takes them. */
export interface QuickDefaults {
  day?: string;
  context?: string;
  project?: string;
  [field: string]: unknown;
}

/** Which default chips the user took away. */
export interface RemovedDefaults {
  day: boolean;
  context: boolean;
}

export type LineChipKind = QuickChipKind | "default-day" | "default-context" | "length";

export interface LineChip {
  key: string;
  kind: LineChipKind;
  label: string;
  /** The button's accessible name; none for a chip that cannot be removed. */
  name?: string;
  icon?: IconName;
  /** A place's or project's colour name. */
  colour?: string;
  /** The parse chip that clicking un-reads. */
  chip?: QuickChip;
}

export interface LineContext {
  state: VaultState;
  today: string;
  defaults: QuickDefaults;
  removed: RemovedDefaults;
}

const REPEAT_LABELS: Readonly<Record<string, string>> = { daily: "Every day", weekly: "Every week", monthly: "Every month", yearly: "Every year" };
const ICONS: Partial<Record<LineChipKind, IconName>> = { day: "clock", time: "clock", "default-day": "clock", reminder: "bell", deadline: "flag", repeat: "repeat" };

const colourOf = (rec: { [key: string]: unknown } | undefined) => (typeof rec?.["color"] === "string" ? rec["color"] : undefined);

function defaultDayLabel(day: string, today: string): string {
  const label = relativeDay(day, today);
  return label === "today" || label === "tomorrow" ? label[0]!.toUpperCase() + label.slice(1) : label;
}

function parseChipLabel(chip: QuickChip, parse: QuickParse, ctx: LineContext): string | undefined {
  switch (chip.kind) {
    case "person":
      return undefined;
    case "context":
      return (chip.id !== undefined ? ctx.state.get(chip.id)?.title : undefined) ?? chip.raw;
    case "day":
      return parse.time === undefined ? dayLabel(String(chip.value), ctx.today) : `${dayLabel(String(chip.value), ctx.today)} ${parse.time}`;
    case "time":
      return parse.chips.some((c) => c.kind === "day") ? undefined : headingDayLabel(parse.day, parse.time, ctx.today);
    case "duration":
      return `${chip.value} min`;
    case "reminder": {
      const due = todoReminderMoment(parse);
      return due === undefined ? "Remind" : `Remind ${due.slice(11, 16)}`;
    }
    case "deadline":
      return `Due ${dayLabel(String(chip.value), ctx.today)}`;
    case "repeat":
      return REPEAT_LABELS[String(chip.value)] ?? String(chip.value);
    case "unknown-tag":
      return `#${chip.value} ?`;
  }
}

/** The chips of the parse line in order: the defaults that still apply, then the parse's own. */
export function lineChips(parse: QuickParse | undefined, ctx: LineContext): LineChip[] {
  const chips: LineChip[] = [];
  const parsed = parse?.chips ?? [];
  const { defaults, removed } = ctx;

  if (defaults.day !== undefined && !removed.day && !parsed.some((c) => c.kind === "day" || c.kind === "time")) {
    const label = defaultDayLabel(defaults.day, ctx.today);
    chips.push({ key: "default-day", kind: "default-day", label, name: `${label}, the default. Remove it`, icon: "clock" });
  }
  const contextId = defaults.context ?? defaults.project;
  const context = contextId === undefined ? undefined : ctx.state.get(contextId);
  if (context && !removed.context && parse?.context === undefined) {
    const label = shortName(context);
    const chip: LineChip = { key: "default-context", kind: "default-context", label, name: `${label}, the default. Remove it` };
    const colour = colourOf(context);
    if (colour !== undefined) chip.colour = colour;
    chips.push(chip);
  }

  if (!parse) return chips;
  const namesLength = !parsed.some((c) => c.kind === "duration") && parse.time !== undefined && parse.duration !== undefined;
  for (const chip of parsed) {
    const label = parseChipLabel(chip, parse, ctx);
    if (label === undefined) continue;
    const shown: LineChip = { key: `${chip.kind}@${chip.start}`, kind: chip.kind, label, name: `${label}. Remove from the parse`, chip };
    const icon = ICONS[chip.kind];
    if (icon) shown.icon = icon;
    if (chip.kind === "context") {
      const colour = colourOf(chip.id !== undefined ? ctx.state.get(chip.id) : undefined);
      if (colour !== undefined) shown.colour = colour;
    }
    chips.push(shown);
    // The implied length follows whichever chip shows when.
    if (namesLength && (chip.kind === "day" || chip.kind === "time")) chips.push({ key: "length", kind: "length", label: `${parse.duration} min` });
  }
  return chips;
}

export interface MirrorSpan {
  text: string;
  /** Which highlight the span wears; none for plain text. */
  mark?: QuickChipKind | "suggestion";
}

/** The input's text cut at the chips and the suggestion, so each recognised span can be marked. */
export function mirrorSpans(text: string, parse: QuickParse | undefined): MirrorSpan[] {
  const marks: Array<{ start: number; end: number; mark: MirrorSpan["mark"] }> = (parse?.chips ?? []).map((c) => ({ start: c.start, end: c.end, mark: c.kind }));
  if (parse?.suggestion) marks.push({ start: parse.suggestion.start, end: parse.suggestion.end, mark: "suggestion" });
  marks.sort((a, b) => a.start - b.start);

  const spans: MirrorSpan[] = [];
  let at = 0;
  for (const { start, end, mark } of marks) {
    // A parse of older text may point past the end or overlap; such a mark is left out.
    if (start < at || end > text.length || end <= start) continue;
    if (start > at) spans.push({ text: text.slice(at, start) });
    spans.push({ text: text.slice(start, end), mark });
    at = end;
  }
  if (at < text.length) spans.push({ text: text.slice(at) });
  return spans;
}

/** The defaults `todo.add` gets: without the day or the context the user took away. */
export function defaultsToSend(defaults: QuickDefaults, removed: RemovedDefaults): QuickDefaults {
  const out: QuickDefaults = { ...defaults };
  if (removed.day) delete out.day;
  if (removed.context) {
    delete out.context;
    delete out.project;
  }
  return out;
}
