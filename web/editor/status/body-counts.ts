// Words and characters of a note body, as the status bar shows them.
import { findEmbeds } from "../markdown/embeds";

const WORD = /[\p{L}\p{N}][\p{L}\p{M}\p{N}_’'-]*/gu;

function codePoints(text: string): number {
  let count = text.length;
  for (let i = 0; i < text.length - 1; i++) {
    const c = text.charCodeAt(i);
    if (c < 0xd800 || c > 0xdbff) continue;
    const next = text.charCodeAt(i + 1);
    // A surrogate pair is one code point.
    if (next >= 0xdc00 && next <= 0xdfff) {
      count--;
      i++;
    }
  }
  return count;
}

function words(text: string): number {
  let count = 0;
  WORD.lastIndex = 0;
  while (WORD.exec(text)) count++;
  return count;
}

/** Length of the line break that starts at `i`: 0, 1 or 2 (CRLF). */
function breakAt(text: string, i: number): number {
  const c = text.charCodeAt(i);
  if (c === 10) return 1;
  if (c === 13) return text.charCodeAt(i + 1) === 10 ? 2 : 1;
  return 0;
}

/** Length of the line break that ends at `i`, not reaching before `floor`. */
function breakBefore(text: string, i: number, floor: number): number {
  if (i - 2 >= floor && text.charCodeAt(i - 2) === 13 && text.charCodeAt(i - 1) === 10) return 2;
  return i - 1 >= floor && breakAt(text, i - 1) > 0 ? 1 : 0;
}

/** The body without its attachment embed lines, each taken out with one line break. */
function withoutEmbeds(text: string): string {
  const embeds = findEmbeds(text);
  if (embeds.length === 0) return text;
  const kept: string[] = [];
  let next = 0;
  for (const { start, end } of embeds) {
    const after = breakAt(text, end);
    // The last line has no break after it, so the one before it goes.
    const before = after > 0 ? 0 : breakBefore(text, start, next);
    kept.push(text.slice(next, start - before));
    next = end + after;
  }
  kept.push(text.slice(next));
  return kept.join("");
}

/** Characters are Unicode code points; a word is a run that starts with a letter or digit. */
export function bodyCounts(text: string): { words: number; characters: number } {
  const body = withoutEmbeds(typeof text === "string" ? text : "");
  return { words: words(body), characters: codePoints(body) };
}

let numbers: Intl.NumberFormat | undefined;

function count(n: number, one: string, many: string): string {
  numbers ??= new Intl.NumberFormat();
  return `${numbers.format(n)} ${n === 1 ? one : many}`;
}

export const wordsLabel = (n: number) => count(n, "word", "words");
export const charactersLabel = (n: number) => count(n, "character", "characters");
