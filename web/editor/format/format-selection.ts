// What the formatting commands share: the selection they work on and the lines it touches.

export interface Selection {
  from: number;
  to: number;
}

export interface FormatResult {
  text: string;
  selection: Selection;
}

/** The selection inside the text, start first. */
export function orderedSelection(text: string, sel: Selection): Selection {
  const clamp = (n: number) => Math.min(Math.max(0, Number.isFinite(n) ? Math.trunc(n) : 0), text.length);
  const a = clamp(sel.from);
  const b = clamp(sel.to);
  return a <= b ? { from: a, to: b } : { from: b, to: a };
}

/**
 * Start of the first and end of the last line the selection touches (before its line break);
 * a selection that ends right after a line break does not touch the line after it.
 */
export function touchedLines(text: string, sel: Selection): { start: number; end: number } {
  const start = text.lastIndexOf("\n", sel.from - 1) + 1;
  const last = sel.to > sel.from && text.charCodeAt(sel.to - 1) === 10 ? sel.to - 1 : sel.to;
  const end = text.indexOf("\n", last);
  return { start, end: end < 0 ? text.length : end };
}

export function isBlank(line: string): boolean {
  return /^[ \t]*$/.test(line);
}

/** The length of the longest run of this character in the text. */
export function longestRun(text: string, ch: string): number {
  const code = ch.charCodeAt(0);
  let longest = 0;
  let run = 0;
  for (let i = 0; i < text.length; i++) {
    run = text.charCodeAt(i) === code ? run + 1 : 0;
    if (run > longest) longest = run;
  }
  return longest;
}
