// How the command palette judges and describes a line offered as "Add todo: <text>".
import { addMinutes } from "../dates/dates";
import { dayLabel } from "../dates/date-labels";
import { shortName } from "../records/record-types";
import type { VaultState } from "../state/vault-state";
import { quickParse, type QuickParse } from "./quick-parse";

const MENTION_TOKEN = /^@[\p{L}\d]/u;
const LETTER_OR_DIGIT = /[\p{L}\p{N}]/u;

/** The line names something a todo holds, and has a title besides its mentions. */
export function looksLikeTodo(text: string, today: string, state: VaultState): boolean {
  const parse = quickParse(text, today, state);
  if (parse.kind !== "todo" || !parse.chips.some((chip) => chip.kind !== "unknown-tag")) return false;
  return parse.title.split(" ").some((word) => !MENTION_TOKEN.test(word) && LETTER_OR_DIGIT.test(word));
}

/** "HH:MM" when the reminder falls due: a clock time as is, an offset from the day at its time (09:00 untimed). */
function reminderDue(parse: QuickParse): string | undefined {
  const reminder = parse.reminder;
  if (!reminder) return undefined;
  if ("at" in reminder) return reminder.at.slice(11, 16);
  if (parse.day === undefined) return undefined;
  return addMinutes(`${parse.day}T${parse.time ?? "09:00"}`, reminder.offset).slice(11, 16);
}

/** "Home · Fri 20. 3. 17:00 · ⍾ 16:00 · @Ana": the context, when, reminder and people of a parse. */
export function quickAddMeta(parse: QuickParse, state: VaultState, today: string): string {
  const parts: string[] = [];
  const context = parse.context === undefined ? undefined : state.get(parse.context);
  if (context?.title) parts.push(context.title);
  if (parse.day !== undefined) parts.push(parse.time === undefined ? dayLabel(parse.day, today) : `${dayLabel(parse.day, today)} ${parse.time}`);
  else if (parse.time !== undefined) parts.push(parse.time);
  const due = reminderDue(parse);
  if (due !== undefined) parts.push(`⍾ ${due}`);
  for (const id of parse.people) {
    const person = state.get(id);
    if (person) parts.push(`@${shortName(person)}`);
  }
  return parts.join(" · ");
}
