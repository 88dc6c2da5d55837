// Walking the lines of a body with their offsets; CRLF and lone CR end lines as LF does.

/** Calls `visit` with each line (without its line end), its start offset and its 0-based number. */
export function eachLine(text: string, visit: (line: string, start: number, index: number) => void): void {
  let start = 0;
  let index = 0;
  if (!text.includes("\r")) {
    for (let nl = text.indexOf("\n"); nl >= 0; nl = text.indexOf("\n", start)) {
      visit(text.slice(start, nl), start, index++);
      start = nl + 1;
    }
  } else {
    const END = /\r\n?|\n/g;
    for (let m = END.exec(text); m; m = END.exec(text)) {
      visit(text.slice(start, m.index), start, index++);
      start = m.index + m[0].length;
    }
  }
  visit(text.slice(start), start, index);
}

/** Where 0-based line `index` starts and ends (before its line end), or null past the last line. */
export function lineAt(text: string, index: number): { start: number; end: number } | null {
  const END = /\r\n?|\n/g;
  let start = 0;
  for (let k = 0; k < index; k++) {
    const m = END.exec(text);
    if (!m) return null;
    start = m.index + m[0].length;
  }
  const m = END.exec(text);
  return { start, end: m ? m.index : text.length };
}
