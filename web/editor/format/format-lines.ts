// Line toggles: headings, lists, checklists and quotes over every line a selection touches.
import type { FormatResult, Selection } from "./format-selection";
import { isBlank, touchedLines } from "./format-selection";

export type LineKind = "text" | "h1" | "h2" | "h3" | "h4" | "h5" | "h6" | "bullet" | "numbered" | "checklist" | "quote";

// Group 1 is the indentation, which every toggle keeps.
const HEADING = (n: number) => new RegExp(`^([ \\t]*)#{${n}} `);
const PATTERNS: Record<LineKind, RegExp> = {
  text: /^([ \t]*)#{1,6} /,
  h1: HEADING(1),
  h2: HEADING(2),
  h3: HEADING(3),
  h4: HEADING(4),
  h5: HEADING(5),
  h6: HEADING(6),
  bullet: /^([ \t]*)[-+*] (?!\[[ xX]\])/,
  numbered: /^([ \t]*)\d{1,9}[.)] /,
  checklist: /^([ \t]*)[-+*] \[[ xX]\](?: |$)/,
  quote: /^([ \t]*)> ?/,
};

/** Any block prefix a line may carry: heading, bullet with an optional box, number, quote. */
export const BLOCK_PREFIX = /^([ \t]*)(?:#{1,6} |[-+*] (?:\[[ xX]\](?: |$))?|\d{1,9}[.)] |> ?)/;

function prefixOf(kind: Exclude<LineKind, "text">, count: number): string {
  switch (kind) {
    case "bullet":
      return "- ";
    case "numbered":
      return `${count}. `;
    case "checklist":
      return "- [ ] ";
    case "quote":
      return "> ";
    default:
      return `${"#".repeat(Number(kind.slice(1)))} `;
  }
}

export function toggleLines(text: string, sel: Selection, kind: LineKind): FormatResult {
  const { start, end } = touchedLines(text, sel);
  const lines = text.slice(start, end).split("\n");
  const pattern = PATTERNS[kind];
  const filled = lines.filter((line) => !isBlank(line));
  let out: string[];
  let caretAtEnd = false;
  if (filled.length === 0) {
    // A caret on an empty line: the line gets the mark, ready to type after it.
    if (kind === "text") return { text, selection: { from: sel.from, to: sel.to } };
    out = lines.map((line, i) => line + prefixOf(kind, i + 1));
    caretAtEnd = true;
  } else if (kind === "text" || filled.every((line) => pattern.test(line))) {
    out = lines.map((line) => {
      const m = pattern.exec(line);
      return m ? m[1] + line.slice(m[0].length) : line;
    });
  } else {
    let count = 0;
    out = lines.map((line) => {
      if (isBlank(line)) return line;
      const m = BLOCK_PREFIX.exec(line);
      const indent = m ? m[1]! : /^[ \t]*/.exec(line)![0];
      const rest = line.slice(m ? m[0].length : indent.length);
      return indent + prefixOf(kind, ++count) + rest;
    });
  }
  const body = out.join("\n");
  const to = start + body.length;
  return { text: text.slice(0, start) + body + text.slice(end), selection: { from: caretAtEnd ? to : start, to } };
}
