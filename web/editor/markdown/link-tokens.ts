// The references a body makes, with their exact offsets, for backlinks and link repair. Works
// on the raw lines, apart from the block parser; its rules for what may precede a mention, tag
// or number are stricter than the inline parser's.
import { BacktickRuns, runLength } from "./backticks";
import { FenceTracker } from "./fences";
import { eachLine } from "./lines";
import { invoiceOf, matchWikilink, nameKey } from "./tokens";
import type { LinkToken } from "./tree";

const REFERENCE = new RegExp(
  [
    String.raw`\[\[`,
    String.raw`(?<![A-Za-z0-9_@.&/-])@([\p{L}\p{N}][\p{L}\p{N}-]{0,63})`,
    String.raw`(?<![A-Za-z0-9_#&/-])#(\p{L}[\p{L}\p{N}-]{0,63})`,
    String.raw`(?<![A-Za-z0-9_/.])(\d{1,3})\/(20\d{2}|\d{2})(?![\p{L}\p{N}_/])`,
  ].join("|"),
  "gu",
);

export function extractLinkTokens(text: string): LinkToken[] {
  const tokens: LinkToken[] = [];
  if (typeof text !== "string") return tokens;
  const fences = new FenceTracker();
  eachLine(text, (line, start) => {
    if (!fences.isCode(line)) scanLine(line, start, tokens);
  });
  return tokens;
}

/** Scans a line outside fenced code, leaving out its code spans. */
function scanLine(line: string, offset: number, tokens: LinkToken[]): void {
  let tick = line.indexOf("`");
  if (tick < 0) {
    scanText(line, offset, tokens);
    return;
  }
  const runs = new BacktickRuns(line);
  let from = 0;
  while (tick >= 0) {
    const length = runLength(line, tick, 96);
    const close = runs.next(length, tick + length);
    if (close < 0) {
      tick = line.indexOf("`", tick + length);
      continue;
    }
    scanText(line.slice(from, tick), offset + from, tokens);
    from = close + length;
    tick = line.indexOf("`", from);
  }
  scanText(line.slice(from), offset + from, tokens);
}

function scanText(text: string, offset: number, tokens: LinkToken[]): void {
  REFERENCE.lastIndex = 0;
  for (let m = REFERENCE.exec(text); m; m = REFERENCE.exec(text)) {
    const start = offset + m.index;
    if (m[1] !== undefined) {
      const handle = nameKey(m[1]);
      tokens.push({ kind: "mention", raw: m[0], key: `person:${handle}`, target: handle, start, end: start + m[0].length });
    } else if (m[2] !== undefined) {
      const tag = nameKey(m[2]);
      tokens.push({ kind: "tag", raw: m[0], key: `tag:${tag}`, target: tag, start, end: start + m[0].length });
    } else if (m[3] !== undefined) {
      const { key, target } = invoiceOf(m[0], m[3], m[4]!);
      tokens.push({ kind: "invoice", raw: m[0], key, target, start, end: start + m[0].length });
    } else {
      const wiki = matchWikilink(text, m.index);
      // As in the inline parser, a `[` that opens nothing is text and the next one may.
      REFERENCE.lastIndex = wiki ? wiki.end : m.index + 1;
      if (!wiki) continue;
      if (wiki.kind === "attachment") continue;
      const raw = text.slice(m.index, wiki.end);
      const token: LinkToken = { kind: "wikilink", raw, key: wiki.key, target: wiki.target, start, end: start + raw.length };
      if (wiki.label !== undefined) token.label = wiki.label;
      tokens.push(token);
    }
  }
}
