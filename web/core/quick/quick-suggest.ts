// The offer to turn a plain word of a todo line into a mention of the one person it names.
import { shortName } from "../records/record-types";
import { normaliseText } from "../records/text";
import type { VaultState } from "../state/vault-state";
import type { Token } from "./quick-words";

/** Replacing `start`..`end` (the word) of the input by `insert` ("@" and the handle) links the person. */
export interface QuickSuggestion {
  id: string;
  /** "Link @<short name>?" */
  label: string;
  word: string;
  start: number;
  end: number;
  insert: string;
}

const TRAILING_MARKS = /[.,;:!?]+$/;

/** Folded short names and handles of the people one may link, each to the ids it names. */
function linkablePeople(state: VaultState): ReadonlyMap<string, readonly string[]> {
  return state.view("quick:people", (s) => {
    const names = new Map<string, string[]>();
    const add = (key: string, id: string) => {
      if (!key) return;
      const ids = names.get(key);
      if (!ids) names.set(key, [id]);
      else if (!ids.includes(id)) ids.push(id);
    };
    for (const rec of s.recordsOfType("person")) {
      if (rec.archived || rec["isYou"] === true) continue;
      add(normaliseText(shortName(rec)), rec.id);
      if (typeof rec["handle"] === "string") add(normaliseText(rec["handle"]), rec.id);
    }
    return names;
  });
}

/** The first plain word that names exactly one person not yet linked, as an offer to link them. */
export function suggestPerson(
  state: VaultState,
  tokens: readonly Token[],
  consumed: readonly boolean[],
  linked: readonly string[],
): QuickSuggestion | undefined {
  let people: ReadonlyMap<string, readonly string[]> | undefined;
  for (let i = 0; i < tokens.length; i++) {
    if (consumed[i]) continue;
    const token = tokens[i] as Token;
    const word = token.text.replace(TRAILING_MARKS, "");
    if ([...word].length < 3 || word.startsWith("@") || word.startsWith("#")) continue;
    people ??= linkablePeople(state);
    const ids = people.get(normaliseText(word));
    if (ids?.length !== 1) continue;
    const id = ids[0] as string;
    const rec = state.get(id);
    if (!rec || linked.includes(id)) continue;
    return {
      id,
      label: `Link @${shortName(rec)}?`,
      word,
      start: token.start,
      end: token.start + word.length,
      insert: `@${String(rec["handle"])}`,
    };
  }
  return undefined;
}
