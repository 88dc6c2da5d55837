// Where an inline markdown link stands on a line, so a link command can edit a whole link
// (its address is hidden in the editor and could not be reached by selecting it).

export interface LinkSpan {
  /** Offsets in the line: from the `[` to just after the `)`. */
  from: number;
  to: number;
  /** The link text with its backslash escapes undone. */
  label: string;
  address: string;
}

// Text of 1–500 characters without unescaped brackets or line break, an address without
// whitespace or parentheses, and an optional quoted title: the dialect's inline link.
const LINK = /\[((?:\\.|[^[\]\\\n]){1,500})\]\(([^\s()]{1,2000})(?:\s+"[^"\n]{0,200}")?\)/g;

const unescape = (label: string) => label.replace(/\\([[\]\\])/g, "$1");

/** The link that holds the range `from`–`to` of the line (both inside it or on its edges), or null. */
export function linkAt(line: string, from: number, to: number): LinkSpan | null {
  const start = Math.min(from, to);
  const end = Math.max(from, to);
  LINK.lastIndex = 0;
  for (let m = LINK.exec(line); m; m = LINK.exec(line)) {
    const linkEnd = m.index + m[0].length;
    if (m.index > end) return null;
    // A wikilink's inner bracket is never the start of a link.
    if (line[m.index - 1] === "[") continue;
    if (start >= m.index && end <= linkEnd) return { from: m.index, to: linkEnd, label: unescape(m[1]!), address: m[2]! };
  }
  return null;
}
