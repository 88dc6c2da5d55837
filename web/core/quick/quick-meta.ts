// How the command palette judges and describes a line offered as "Add todo: <text>".
import { dayLabel } from "../dates/date-labels";
import { shortName } from "../records/record-types";
import type { VaultState } from "../state/vault-state";
import { todoReminderMoment } from "../todos/reconcile";
import { quickParse, type QuickParse } from "./quick-parse";

const MENTION_TOKEN = /^@[\p{L}\d]/u;
const LETTER_OR_DIGIT = /[\p{L}\p{N}]/u;

/** The line names something a todo holds, and has a title besides its mentions. */
export function looksLikeTodo(text: string, today: string, state: VaultState): boolean {
  const parse = quickParse(text, today, state);
  if (parse.kind !== "todo" || !parse.chips.some((chip) => chip.kind !== "unknown-tag")) return false;
  return parse.title.split(" ").some((word) => !MENTION_TOKEN.test(word) && LETTER_OR_DIGIT.test(word));
}

/** "Home · Fri 20. 3. 17:00 · ⍾ 16:00 · @Ana": the context, when, reminder and people of a parse. */
export function quickAddMeta(parse: QuickParse, state: VaultState, today: string): string {
  const parts: string[] = [];
  const context = parse.context === undefined ? undefined : state.get(parse.context);
  if (context?.title) parts.push(context.title);
  if (parse.day !== undefined) parts.push(parse.time === undefined ? dayLabel(parse.day, today) : `${dayLabel(parse.day, today)} ${parse.time}`);
  else if (parse.time !== undefined) parts.push(parse.time);
  const due = todoReminderMoment(parse);
  if (due !== undefined) parts.push(`⍾ ${due.slice(11, 16)}`);
  for (const id of parse.people) {
    const person = state.get(id);
    if (person) parts.push(`@${shortName(person)}`);
  }
  return parts.join(" · ");
}
