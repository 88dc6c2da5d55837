// The block structure of a note body. Each line is tried against the block rules in a fixed
// order; containers (quotes, callouts, list items) parse their stripped lines with the same
// rules one level deeper, keeping every line's number in the whole body.
import { embedIdOf, mayHoldEmbeds } from "./embeds";
import { type Fence, FenceTracker, closesFence, fenceOpen } from "./fences";
import { headingSlug } from "./heading-slug";
import { parseInline } from "./inline-parser";
import type { Align, Block, Inline, ListItem } from "./tree";

const MAX_INPUT = 1_048_576;
const CUT_NOTE = "… (page cut at 1 MB)";
const FALLBACK_LENGTH = 10_000;
/** Block containers nest this deep at most. */
const MAX_DEPTH = 8;

export function parseMarkdown(input: string): Block[] {
  let text = typeof input === "string" ? input : "";
  try {
    const cut = text.length > MAX_INPUT;
    if (cut) text = text.slice(0, MAX_INPUT);
    const blocks = new BlockParser(text).run();
    if (cut) blocks.push({ t: "p", c: [{ t: "text", v: CUT_NOTE }] });
    return blocks;
  } catch {
    return [{ t: "p", c: [{ t: "text", v: text.slice(0, FALLBACK_LENGTH) }] }];
  }
}

const isSpace = (c: number) => c === 32 || c === 9;

function isBlank(line: string): boolean {
  for (let k = 0; k < line.length; k++) {
    const c = line.charCodeAt(k);
    if (c !== 32 && c !== 9 && c !== 13) return false;
  }
  return true;
}

/** The first character other than a space or tab among the first four, or "". */
function markerOf(line: string): string {
  for (let k = 0; k < 4 && k < line.length; k++) {
    const c = line.charCodeAt(k);
    if (!isSpace(c)) return line[k]!;
  }
  return "";
}

function leadingSpaces(line: string): number {
  let k = 0;
  while (k < line.length && isSpace(line.charCodeAt(k))) k++;
  return k;
}

function trimSpacesEnd(text: string): string {
  let end = text.length;
  while (end > 0 && isSpace(text.charCodeAt(end - 1))) end--;
  return text.slice(0, end);
}

const HEADING = /^ {0,3}(#{1,6})[ \t]+/;

/** The level and text of a heading line, or null. */
function headingOf(line: string): { level: number; text: string } | null {
  const m = HEADING.exec(line);
  if (!m) return null;
  let text = trimSpacesEnd(line.slice(m[0].length));
  let run = text.length;
  while (run > 0 && text.charCodeAt(run - 1) === 35) run--;
  if (run < text.length && (run === 0 || isSpace(text.charCodeAt(run - 1)))) text = trimSpacesEnd(text.slice(0, run));
  return { level: m[1]!.length, text };
}

function isBreak(line: string): boolean {
  let k = 0;
  while (k < 3 && line.charCodeAt(k) === 32) k++;
  const ch = line.charCodeAt(k);
  if (ch !== 45 && ch !== 42 && ch !== 95) return false;
  let count = 0;
  for (; k < line.length; k++) {
    const c = line.charCodeAt(k);
    if (c === ch) count++;
    else if (!isSpace(c)) return false;
  }
  return count >= 3;
}

const QUOTE = /^ {0,3}> ?/;
const CALLOUT = /^\[!([A-Za-z]{1,20})\][+-]?[ \t]*(.*)$/;

const LIST_LINE = /^([ \t]*)([-*+]|(\d{1,9})[.)])[ \t]+/;
const TASK_BOX = /^\[([ xX])\][ \t]+/;

interface ListLine {
  indent: number;
  ordered: boolean;
  start: number;
  text: string;
}

/** The parts of a list item line, or null; a thematic break is not one. */
function listLineOf(line: string): ListLine | null {
  const m = LIST_LINE.exec(line);
  if (!m || isBreak(line)) return null;
  const digits = m[3];
  return {
    indent: m[1]!.length,
    ordered: digits !== undefined,
    start: digits === undefined ? 1 : Number(digits),
    text: line.slice(m[0].length),
  };
}

/** A table row's cells: outer pipes dropped, split at pipes that are not escaped, trimmed. */
function cellsOf(line: string): string[] {
  let text = line.trim();
  if (text.startsWith("|")) text = text.slice(1);
  if (text.endsWith("|") && !text.endsWith("\\|")) text = text.slice(0, -1);
  const cells: string[] = [];
  let cell = "";
  let from = 0;
  for (let k = 0; k < text.length; k++) {
    const c = text.charCodeAt(k);
    if (c === 92 && text.charCodeAt(k + 1) === 124) {
      cell += text.slice(from, k) + "|";
      from = k + 2;
      k++;
    } else if (c === 124) {
      cells.push((cell + text.slice(from, k)).trim());
      cell = "";
      from = k + 1;
    }
  }
  cells.push((cell + text.slice(from)).trim());
  return cells;
}

const DELIMITER_CELL = /^:?-+:?$/;

/** The alignments a delimiter row gives, or null when the line is not one. */
function delimiterRow(line: string): Align[] | null {
  if (!line.includes("-")) return null;
  const cells = cellsOf(line);
  const align: Align[] = [];
  for (const cell of cells) {
    if (!DELIMITER_CELL.test(cell)) return null;
    const left = cell.startsWith(":");
    const right = cell.endsWith(":");
    align.push(left && right ? "center" : right ? "right" : left ? "left" : null);
  }
  return align;
}

/** Lines of one container, with each line's number in the whole body. */
interface Lines {
  text: string[];
  nums: number[];
}

class BlockParser {
  readonly #lines: Lines;
  /** Top-level lines that are attachment embeds, when the body has any. */
  readonly #embeds: Uint8Array | null = null;
  readonly #ids = new Set<string>();
  readonly #nextSuffix = new Map<string, number>();

  constructor(text: string) {
    const lines = text.replace(/\r\n?/g, "\n").split("\n");
    this.#lines = { text: lines, nums: lines.map((_, k) => k) };
    if (mayHoldEmbeds(text)) {
      const embeds = new Uint8Array(lines.length);
      const fences = new FenceTracker();
      lines.forEach((line, k) => {
        if (!fences.isCode(line) && embedIdOf(line) !== null) embeds[k] = 1;
      });
      this.#embeds = embeds;
    }
  }

  run(): Block[] {
    return this.#blocks(this.#lines, 0);
  }

  #isEmbed(lines: Lines, k: number, depth: number): boolean {
    return depth === 0 && this.#embeds !== null && this.#embeds[lines.nums[k]!] === 1;
  }

  #blocks(lines: Lines, depth: number): Block[] {
    const out: Block[] = [];
    const text = lines.text;
    const n = text.length;
    let i = 0;
    while (i < n) {
      const line = text[i]!;
      if (isBlank(line)) {
        i++;
        continue;
      }
      if (this.#isEmbed(lines, i, depth)) {
        out.push({ t: "embed", id: embedIdOf(line)!, line: lines.nums[i]! });
        i++;
        continue;
      }
      const marker = markerOf(line);
      if (marker === "`" || marker === "~") {
        const fence = fenceOpen(line);
        if (fence) {
          i = this.#fence(lines, i, fence, out);
          continue;
        }
      }
      if (marker === "#") {
        const heading = headingOf(line);
        if (heading) {
          out.push({
            t: "heading",
            level: heading.level,
            c: parseInline(heading.text),
            id: this.#headingId(heading.text),
            line: lines.nums[i]!,
          });
          i++;
          continue;
        }
      }
      if ((marker === "-" || marker === "*" || marker === "_") && isBreak(line)) {
        out.push({ t: "hr" });
        i++;
        continue;
      }
      if (marker === ">") {
        i = this.#quote(lines, i, depth, out);
        continue;
      }
      if (this.#startsTable(text, i)) {
        i = this.#table(text, i, out);
        continue;
      }
      if (marker !== "" && "-*+0123456789".includes(marker)) {
        const item = listLineOf(line);
        if (item) {
          i = this.#list(lines, i, item, depth, out);
          continue;
        }
      }
      i = this.#paragraph(lines, i, depth, out);
    }
    return out;
  }

  #headingId(text: string): string {
    const base = `h-${headingSlug(text)}`;
    let id = base;
    if (this.#ids.has(base)) {
      let suffix = this.#nextSuffix.get(base) ?? 2;
      while (this.#ids.has(`${base}-${suffix}`)) suffix++;
      id = `${base}-${suffix}`;
      this.#nextSuffix.set(base, suffix + 1);
    }
    this.#ids.add(id);
    return id;
  }

  #fence(lines: Lines, i: number, fence: Fence, out: Block[]): number {
    const text = lines.text;
    let j = i + 1;
    while (j < text.length && !closesFence(text[j]!, fence)) j++;
    out.push({ t: "code", lang: fence.lang, v: text.slice(i + 1, j).join("\n") });
    return j < text.length ? j + 1 : j;
  }

  #quote(lines: Lines, i: number, depth: number, out: Block[]): number {
    const inner: Lines = { text: [], nums: [] };
    let j = i;
    for (; j < lines.text.length; j++) {
      const line = lines.text[j]!;
      const m = QUOTE.exec(line);
      if (!m) break;
      inner.text.push(line.slice(m[0].length));
      inner.nums.push(lines.nums[j]!);
    }
    const callout = depth < MAX_DEPTH ? CALLOUT.exec(inner.text[0]!) : null;
    if (callout) {
      out.push({
        t: "callout",
        kind: callout[1]!.toUpperCase(),
        title: parseInline(callout[2]!.trim()),
        c: this.#blocks({ text: inner.text.slice(1), nums: inner.nums.slice(1) }, depth + 1),
      });
    } else if (depth < MAX_DEPTH) {
      out.push({ t: "quote", c: this.#blocks(inner, depth + 1) });
    } else {
      out.push({ t: "quote", c: [{ t: "p", c: [{ t: "text", v: inner.text.join(" ") }] }] });
    }
    return j;
  }

  #startsTable(text: string[], i: number): boolean {
    return i + 1 < text.length && text[i]!.includes("|") && delimiterRow(text[i + 1]!) !== null;
  }

  #table(text: string[], i: number, out: Block[]): number {
    const head = cellsOf(text[i]!);
    const delimiters = delimiterRow(text[i + 1]!)!;
    const align = head.map((_, k) => delimiters[k] ?? null);
    const rows: Inline[][][] = [];
    let j = i + 2;
    for (; j < text.length && !isBlank(text[j]!) && text[j]!.includes("|"); j++) {
      const cells = cellsOf(text[j]!);
      rows.push(head.map((_, k) => parseInline(cells[k] ?? "")));
    }
    out.push({ t: "table", align, head: head.map((cell) => parseInline(cell)), rows });
    return j;
  }

  /** Whether a line after a list item, not indented, ends the list rather than continuing the item. */
  #endsList(lines: Lines, k: number, depth: number): boolean {
    const line = lines.text[k]!;
    return this.#isEmbed(lines, k, depth) || headingOf(line) !== null || fenceOpen(line) !== null || QUOTE.test(line);
  }

  #list(lines: Lines, i: number, first: ListLine, depth: number, out: Block[]): number {
    const text = lines.text;
    const n = text.length;
    const { indent, ordered } = first;
    const items: ListItem[] = [];
    let j = i;
    while (j < n) {
      const item = j === i ? first : listLineOf(text[j]!);
      if (!item || item.indent !== indent || item.ordered !== ordered) break;
      let body = item.text;
      let checked: boolean | null = null;
      const box = TASK_BOX.exec(body);
      if (box) {
        checked = box[1] !== " ";
        body = body.slice(box[0].length);
      }
      const line = lines.nums[j]!;
      const children: Lines = { text: [], nums: [] };
      let ended = false;
      let k = j + 1;
      for (; k < n; k++) {
        const next = text[k]!;
        if (isBlank(next)) break;
        const sub = listLineOf(next);
        if (sub && sub.indent <= indent) break;
        if (!sub && !isSpace(next.charCodeAt(0))) {
          if (this.#endsList(lines, k, depth)) {
            ended = true;
            break;
          }
          body += ` ${next.trim()}`;
          continue;
        }
        children.text.push(next.slice(Math.min(leadingSpaces(next), indent + 2)));
        children.nums.push(lines.nums[k]!);
      }
      items.push({
        checked,
        c: parseInline(body.trim()),
        children: children.text.length > 0 && depth < MAX_DEPTH ? this.#blocks(children, depth + 1) : [],
        line,
      });
      j = k;
      if (ended) break;
      if (j + 1 < n && isBlank(text[j]!) && listLineOf(text[j + 1]!)?.indent === indent) j++;
    }
    out.push({ t: "list", ordered, start: first.start, items });
    return j;
  }

  /** Whether a later line of a paragraph starts a block that ends it. */
  #endsParagraph(lines: Lines, k: number, depth: number): boolean {
    if (this.#isEmbed(lines, k, depth)) return true;
    const line = lines.text[k]!;
    const marker = markerOf(line);
    switch (marker) {
      case "":
        return false;
      case "`":
      case "~":
        return fenceOpen(line) !== null;
      case "#":
        return headingOf(line) !== null;
      case ">":
        return true;
    }
    if ((marker === "-" || marker === "*" || marker === "_") && isBreak(line)) return false;
    if (!"-*+0123456789".includes(marker) || this.#startsTable(lines.text, k)) return false;
    return listLineOf(line) !== null;
  }

  #paragraph(lines: Lines, i: number, depth: number, out: Block[]): number {
    const text = lines.text;
    const c: Inline[] = [];
    let j = i;
    for (; j < text.length; j++) {
      const line = text[j]!;
      if (isBlank(line)) break;
      if (j > i) {
        if (this.#endsParagraph(lines, j, depth)) break;
        c.push(text[j - 1]!.endsWith("  ") ? { t: "br" } : { t: "text", v: " " });
      }
      for (const node of parseInline(line.trim())) c.push(node);
    }
    out.push({ t: "p", c });
    return j;
  }
}
