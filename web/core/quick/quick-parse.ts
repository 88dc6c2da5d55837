// One typed line read as a todo (or, after "note:", a note title): the words it recognises become
// fields and chips, the rest is the title. `todo.add` and the quick-add line share this reading.
import { parseTime } from "../dates/date-parse";
import type { VaultState } from "../state/vault-state";
import { suggestPerson, type QuickSuggestion } from "./quick-suggest";
import { dayPhraseAt, durationAt, repeatWord, tokenize, type Repeat, type Token } from "./quick-words";

export type { QuickSuggestion } from "./quick-suggest";
export type { Repeat } from "./quick-words";

export type QuickChipKind = "context" | "unknown-tag" | "person" | "reminder" | "duration" | "deadline" | "repeat" | "time" | "day";

/**
 * A recognised piece of the line. `start` and `end` are offsets in the whole input, `raw` the
 * text between them. `value`: the tag as typed (context, unknown-tag), the handle (person), the
 * clock time or the negative offset in minutes (reminder), minutes (duration), a day (day,
 * deadline), the repeat, or "HH:MM" (time). `id`: the record of a context or person chip.
 */
export interface QuickChip {
  kind: QuickChipKind;
  start: number;
  end: number;
  raw: string;
  value?: string | number;
  id?: string;
}

/** `at` is a timestamp "YYYY-MM-DDTHH:MM:SS"; `offset` is minutes before the todo's time (negative). */
export type QuickReminder = { at: string } | { offset: number };

/**
 * The reading of a line. Fields the line does not set are absent. A time implies a day (today
 * unless one is named) and a duration (30 unless one is named: only a `duration` chip marks an
 * explicit one). A note reading holds only its title, people and person chips.
 */
export interface QuickParse {
  kind: "todo" | "note";
  title: string;
  /** Person and organisation ids from known mentions, in order, without duplicates. */
  people: string[];
  /** A project or place id. */
  context?: string;
  day?: string;
  time?: string;
  duration?: number;
  reminder?: QuickReminder;
  deadline?: string;
  repeat?: Repeat;
  /** Sorted by `start`. */
  chips: QuickChip[];
  suggestion?: QuickSuggestion;
}

const NOTE_PREFIX = /^\s*note:\s*/i;
const TAG = /^#(\p{L}[\p{L}\d-]*)[.,;:!?]?$/u;
const MENTION = /^@([\p{L}\d][\p{L}\d-]*)/u;
const CLOCK = /^\d{1,2}:\d{2}$/;
// A reminder's clock time may also be written "9.30".
const REMINDER_CLOCK = /^\d{1,2}[:.]\d{2}$/;
const REMIND_WORDS = new Set(["remind", "opomni", "⏰"]);
const REMIND_AT = new Set(["at", "ob"]);
const BEFORE = new Set(["before", "prej"]);
const DURATION_WORDS = new Set(["for", "za"]);
const DEADLINE_WORDS = new Set(["due", "rok"]);
const REPEAT_WORDS = new Set(["every", "vsak", "vsako", "vsaki"]);
const FINAL_MARK = / ([.,;:!?])$/;

function clockTime(text: string | undefined, shape: RegExp): string | undefined {
  return text !== undefined && shape.test(text) ? parseTime(text) : undefined;
}

export function quickParse(text: string, today: string, state?: VaultState): QuickParse {
  const note = NOTE_PREFIX.exec(text);
  const kind = note ? "note" : "todo";
  const tokens = tokenize(text, note ? note[0].length : 0);
  const consumed = new Array<boolean>(tokens.length).fill(false);
  const lookup = state?.lookup();
  const parse: QuickParse = { kind, title: "", people: [], chips: [] };
  // A clock reminder waits for the day the whole line names.
  let reminderClock: string | undefined;

  const chip = (i: number, used: number, chipKind: QuickChipKind, value: string | number, id?: string) => {
    const start = (tokens[i] as Token).start;
    const end = (tokens[i + used - 1] as Token).end;
    const piece: QuickChip = { kind: chipKind, start, end, raw: text.slice(start, end), value };
    if (id !== undefined) piece.id = id;
    parse.chips.push(piece);
  };
  const take = (i: number, used: number, chipKind: QuickChipKind, value: string | number, id?: string) => {
    consumed.fill(true, i, i + used);
    chip(i, used, chipKind, value, id);
  };

  for (let i = 0; i < tokens.length; i++) {
    if (consumed[i]) continue;
    const token = (tokens[i] as Token).text;

    const tag = TAG.exec(token);
    if (tag) {
      if (kind === "note") continue;
      const name = tag[1] as string;
      const id = lookup?.tags.get(name.toLowerCase());
      if (id === undefined) chip(i, 1, "unknown-tag", name);
      else if (parse.context === undefined) {
        parse.context = id;
        take(i, 1, "context", name, id);
      }
      continue;
    }

    const mention = MENTION.exec(token);
    if (mention) {
      const handle = (mention[1] as string).toLowerCase();
      const id = lookup?.handles.get(handle);
      if (id !== undefined) {
        if (!parse.people.includes(id)) parse.people.push(id);
        chip(i, 1, "person", handle, id);
      }
      continue;
    }

    if (kind === "note") continue;
    const word = token.toLowerCase();
    const next = i + 1;

    if (REMIND_WORDS.has(word) && next < tokens.length) {
      const at = REMIND_AT.has(tokens[next]?.text.toLowerCase() ?? "") ? next + 1 : next;
      const clock = clockTime(tokens[at]?.text, REMINDER_CLOCK);
      if (clock !== undefined) {
        reminderClock = clock;
        take(i, at - i + 1, "reminder", clock);
        continue;
      }
      const lead = durationAt(tokens, at);
      if (lead) {
        let used = at - i + lead.used;
        if (BEFORE.has(tokens[i + used]?.text.toLowerCase() ?? "")) used++;
        const offset = lead.value === 0 ? 0 : -lead.value;
        reminderClock = undefined;
        parse.reminder = { offset };
        take(i, used, "reminder", offset);
        continue;
      }
    }

    if (DURATION_WORDS.has(word)) {
      const length = durationAt(tokens, next);
      // A todo's planned length is positive; "for 0h" stays plain text.
      if (length && length.value > 0) {
        parse.duration = length.value;
        take(i, 1 + length.used, "duration", length.value);
        continue;
      }
    }

    if (DEADLINE_WORDS.has(word)) {
      const due = dayPhraseAt(tokens, next, today);
      if (due) {
        parse.deadline = due.value;
        take(i, 1 + due.used, "deadline", due.value);
        continue;
      }
    }

    if (REPEAT_WORDS.has(word)) {
      const repeat = repeatWord(tokens[next]?.text ?? "");
      if (repeat) {
        parse.repeat = repeat;
        take(i, 2, "repeat", repeat);
        continue;
      }
    }

    if (parse.time === undefined) {
      const time = clockTime(token, CLOCK);
      if (time !== undefined) {
        parse.time = time;
        take(i, 1, "time", time);
        continue;
      }
    }

    if (parse.day === undefined) {
      const day = dayPhraseAt(tokens, i, today);
      if (day) {
        parse.day = day.value;
        take(i, day.used, "day", day.value);
      }
    }
  }

  if (parse.time !== undefined) {
    parse.duration ??= 30;
    parse.day ??= today;
  }
  if (reminderClock !== undefined) parse.reminder = { at: `${parse.day ?? today}T${reminderClock}:00` };
  parse.title = tokens
    .filter((_, i) => !consumed[i])
    .map((t) => t.text)
    .join(" ")
    .replace(FINAL_MARK, "$1")
    .trim();
  parse.chips.sort((a, b) => a.start - b.start);
  if (kind === "todo" && state) {
    const suggestion = suggestPerson(state, tokens, consumed, parse.people);
    if (suggestion) parse.suggestion = suggestion;
  }
  return parse;
}
