// What the text before the caret asks suggestions for: `[[` with a title, `@` or `#` with a name.

export type SuggestionKind = "[[" | "@" | "#";

export interface SuggestionQuery {
  kind: SuggestionKind;
  query: string;
  /** Offset of the trigger (`[[`, `@` or `#`) in the text given. */
  from: number;
}

/** How far back the trigger may stand. */
export const QUERY_WINDOW = 200;
const NAME = /(?:^|[\s(])([@#])([\p{L}\p{N}-]{0,40})$/u;

/** Pass the text up to the caret; more than `QUERY_WINDOW` + 1 characters are never needed. */
export function suggestionQuery(textBeforeCaret: string): SuggestionQuery | null {
  const base = Math.max(0, textBeforeCaret.length - QUERY_WINDOW);
  const window = textBeforeCaret.slice(base);
  const open = window.lastIndexOf("[[");
  if (open >= 0) {
    const query = window.slice(open + 2);
    if (!/[\r\n[]/.test(query) && !query.includes("]]")) return { kind: "[[", query, from: base + open };
  }
  // A name of 40 letters takes at most 80 code units, so in the last 82 the trigger can stand
  // at the very start only when that is the text's own start.
  const m = NAME.exec(textBeforeCaret.slice(-82));
  if (!m) return null;
  const at = textBeforeCaret.length - m[1]!.length - m[2]!.length;
  return { kind: m[1] as "@" | "#", query: m[2]!, from: at };
}
