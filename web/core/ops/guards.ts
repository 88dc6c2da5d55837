// Checks that run on the changes of every op before it may commit.
import { structurallyEqual } from "../records/equal";
import { typeOfId } from "../records/ids";
import { OpError } from "../records/op-error";
import type { VaultRecord } from "../records/records";
import type { Change, VaultState } from "../state/vault-state";
import type { Actor, OpResult } from "./types";

function facetObject(value: unknown): boolean {
  return !!value && typeof value === "object" && !Array.isArray(value);
}

/** An item keeps a title and at least one facet, and a timed item holds no task day. */
export function checkItem(rec: VaultRecord): void {
  if (typeof rec.title !== "string" || rec.title.trim() === "") throw new OpError("invalid", "An item needs a title", "title");
  const reminders = rec["reminders"];
  const held = facetObject(rec["body"]) || facetObject(rec["task"]) || facetObject(rec["time"]) || (Array.isArray(reminders) && reminders.length > 0);
  if (!held) throw new OpError("invalid", `${rec.id} needs a body, task, time or reminder; remove it with item.delete`);
  const task = rec["task"] as Record<string, unknown> | undefined;
  if (facetObject(rec["time"]) && facetObject(task) && task?.["day"] !== undefined) {
    throw new OpError("invalid", `${rec.id} has a time, so its task can't also hold a day`, "day");
  }
}

// Personal identity, tax and registration numbers. Phone numbers, IBANs and dates must pass,
// so bare digits count only in shapes that are unmistakable: a 13-digit EMŠO/JMBG with a
// valid check digit, a US social security number, an SI tax number; anything else needs a
// word that says what the number is.
const THIRTEEN_DIGITS = /(?<!\d)(\d{13})(?!\d)/g;
const SSN = /(?<!\d)\d{3}-\d{2}-\d{4}(?!\d)/;
const SI_TAX = /(?<![\p{L}\d])SI ?\d{8}(?!\d)/u;
const NAMED_NUMBER = new RegExp(
  "(?<![\\p{L}\\d])(?:em[sš]o|jmbg|oib|ssn|social security(?: number)?|" +
    "dav[cč]n[aio](?: [sš]tevilka)?|tax ?(?:id|no\\.?|number|code)|vat ?(?:id|no\\.?|number)|" +
    "mati[cč]na(?: [sš]tevilka)?|registration ?(?:no\\.?|number)|reg\\. ?(?:no\\.?|number)|" +
    "(?:personal )?id ?(?:no\\.?|number)|personal number|passport(?: (?:no\\.?|number))?)" +
    "\\s*[:#.]?\\s*(?:[a-z]{1,2} ?)?\\d[\\d ./-]{4,}\\d",
  "iu",
);

function emsoValid(digits: string): boolean {
  const day = Number(digits.slice(0, 2));
  const month = Number(digits.slice(2, 4));
  if (day < 1 || day > 31 || month < 1 || month > 12) return false;
  const weights = [7, 6, 5, 4, 3, 2, 7, 6, 5, 4, 3, 2];
  let sum = 0;
  for (let i = 0; i < 12; i++) sum += Number(digits[i]) * (weights[i] as number);
  const check = (11 - (sum % 11)) % 11;
  return check !== 10 && check === Number(digits[12]);
}

/** Whether the text holds something that reads as a personal identity, tax or registration number. */
export function holdsIdentityNumber(text: string): boolean {
  if (SSN.test(text) || SI_TAX.test(text) || NAMED_NUMBER.test(text)) return true;
  for (const match of text.matchAll(THIRTEEN_DIGITS)) if (emsoValid(match[1] as string)) return true;
  return false;
}

function anyString(value: unknown, test: (text: string) => boolean): boolean {
  if (typeof value === "string") return test(value);
  if (Array.isArray(value)) return value.some((v) => anyString(v, test));
  if (value && typeof value === "object") return Object.values(value).some((v) => anyString(v, test));
  return false;
}

/** People and organisations never store identity numbers; an organisation's tax id is the exception. */
export function checkIdentityNumbers(rec: VaultRecord): void {
  for (const [member, value] of Object.entries(rec)) {
    if (rec.type === "org" && member === "taxId") continue;
    if (anyString(value, holdsIdentityNumber)) throw new OpError("invalid", "ID numbers aren't stored in Kora", member);
  }
}

const WIKI_PAGES = new Set(["person", "org", "place", "project"]);

interface WikiCheck {
  changes: readonly Change[];
  /** The state after the op. */
  state: VaultState;
  actor: Actor;
  op: string;
  /** For undo and redo: the transaction they revert or repeat. */
  target?: OpResult | undefined;
}

function typeOfChange(change: Change, state: VaultState, recChanges: ReadonlyMap<string, Change>): string {
  if (change.kind === "rec") return (change.after ?? change.before)?.type ?? typeOfId(change.id);
  const rec = state.recs.get(change.id) ?? (recChanges.get(change.id)?.before as VaultRecord | null | undefined);
  return rec?.type ?? typeOfId(change.id);
}

function isWikiWrite(change: Change, state: VaultState, recChanges: ReadonlyMap<string, Change>): boolean {
  const type = typeOfChange(change, state, recChanges);
  if (change.kind === "body") return type === "topic" || WIKI_PAGES.has(type);
  if (type === "topic") return true;
  if (type === "folder") return change.before?.["tree"] === "wiki" || change.after?.["tree"] === "wiki";
  if (WIKI_PAGES.has(type)) {
    const flips = (change.before?.["seeded"] === true) !== (change.after?.["seeded"] === true);
    return flips && state.bodies.has(change.id);
  }
  return false;
}

const STAMP_MEMBERS = new Set(["updated", "updatedBy", "seeded"]);

function onlyStampsDiffer(change: Change): boolean {
  if (change.kind !== "rec" || !change.before || !change.after) return false;
  const keys = new Set([...Object.keys(change.before), ...Object.keys(change.after)]);
  for (const key of keys) {
    if (STAMP_MEMBERS.has(key)) continue;
    if (!structurallyEqual(change.before[key], change.after[key])) return false;
  }
  return true;
}

/** Wiki text belongs to the wiki agent, and the wiki agent writes nothing else. */
export function checkWiki({ changes, state, actor, op, target }: WikiCheck): void {
  const recChanges = new Map<string, Change>();
  for (const change of changes) if (change.kind === "rec") recChanges.set(change.id, change);
  if (actor.who === "agent/wiki") {
    for (const change of changes) {
      if (isWikiWrite(change, state, recChanges)) continue;
      if (WIKI_PAGES.has(typeOfChange(change, state, recChanges)) && onlyStampsDiffer(change)) continue;
      throw new OpError("forbidden", `The wiki agent writes only the wiki, not ${change.id}`);
    }
    return;
  }
  if ((op === "undo" || op === "redo") && target?.op === "agent.apply") return;
  for (const change of changes) {
    if (!isWikiWrite(change, state, recChanges)) continue;
    const rec = recChanges.get(change.id);
    const createdOrDeleted = rec !== undefined && (rec.before === null || rec.after === null);
    if (createdOrDeleted && WIKI_PAGES.has(typeOfChange(change, state, recChanges))) continue;
    throw new OpError("forbidden", "Wiki text is written by the wiki agent. Write a note instead.");
  }
}
