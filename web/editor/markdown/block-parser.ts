// The block structure of a note body. Each line is tried against the block rules in a fixed
// order; containers (quotes, callouts, list items) parse their stripped lines with the same
// rules one level deeper, keeping every line's number in the whole body.
import { embedIdOf, mayHoldEmbeds } from "./embed-line";
import { type Fence, closesFence, fenceOpen } from "./fences";
import { headingSlug } from "./heading-slug";
import { parseInline, parseInlineLines } from "./inline-parser";
import type { Align, Block, Inline, ListItem } from "./tree";

const MAX_INPUT = 1_048_576;
const CUT_NOTE = "… (page cut at 1 MB)";
const FALLBACK_LENGTH = 10_000;
/** Block containers nest this deep at most. */
const MAX_DEPTH = 8;
// Rows are padded to the header's width, so a wide header over many short rows would make a
// tree far larger than its text. A body may pad this many cells in all; a row that would pad
// more ends its table.
const MAX_PADDED_CELLS = 250_000;

/** The blocks of a note body; never throws. */
export function parseMarkdown(input: string): Block[] {
  const text = typeof input === "string" ? input : "";
  try {
    return parseBlocks(text);
  } catch {
    return [{ t: "p", c: [{ t: "text", v: text.slice(0, FALLBACK_LENGTH) }] }];
  }
}

/** The parse itself, which a fault in it may make throw. */
export function parseBlocks(text: string): Block[] {
  const cut = text.length > MAX_INPUT;
  const blocks = new BlockParser(cut ? text.slice(0, MAX_INPUT) : text, false).run();
  if (cut) blocks.push({ t: "p", c: [{ t: "text", v: CUT_NOTE }] });
  return blocks;
}

/**
 * The embed blocks `parseMarkdown` would give, found by the same top-level pass without
 * parsing any inline text or any container's inside.
 */
export function embedLines(text: string): { id: string; line: number }[] {
  const blocks = new BlockParser(text.length > MAX_INPUT ? text.slice(0, MAX_INPUT) : text, true).run();
  return blocks.flatMap((b) => (b.t === "embed" ? [{ id: b.id, line: b.line }] : []));
}

const NO_INLINE: Inline[] = [];

const isSpace = (c: number) => c === 32 || c === 9;

function isBlank(line: string): boolean {
  for (let k = 0; k < line.length; k++) {
    const c = line.charCodeAt(k);
    if (c !== 32 && c !== 9 && c !== 13) return false;
  }
  return true;
}

/** The first character other than a space among the first four, or "". */
function markerOf(line: string): string {
  for (let k = 0; k < 4 && k < line.length; k++) {
    if (line.charCodeAt(k) !== 32) return line[k]!;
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

/** Up to three spaces; where the line's content starts, or -1 when more spaces lead. */
function afterIndent(line: string): number {
  let k = 0;
  while (k < 3 && line.charCodeAt(k) === 32) k++;
  return line.charCodeAt(k) === 32 ? -1 : k;
}

/** Where a heading line's text starts (the level is the run of # before it), or -1. */
function headingStart(line: string): number {
  const from = afterIndent(line);
  if (from < 0) return -1;
  let k = from;
  while (k < line.length && k - from < 7 && line.charCodeAt(k) === 35) k++;
  const level = k - from;
  if (level < 1 || level > 6 || !isSpace(line.charCodeAt(k))) return -1;
  while (k < line.length && isSpace(line.charCodeAt(k))) k++;
  return k;
}

/** The level and text of a heading line, or null. */
function headingOf(line: string): { level: number; text: string } | null {
  const start = headingStart(line);
  if (start < 0) return null;
  const from = afterIndent(line);
  let level = 0;
  while (line.charCodeAt(from + level) === 35) level++;
  let text = trimSpacesEnd(line.slice(start));
  let run = text.length;
  while (run > 0 && text.charCodeAt(run - 1) === 35) run--;
  if (run < text.length && (run === 0 || isSpace(text.charCodeAt(run - 1)))) text = trimSpacesEnd(text.slice(0, run));
  return { level, text };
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

/** Where a quote line's content starts after its `>` and one space, or -1. */
function quoteStart(line: string): number {
  const k = afterIndent(line);
  if (k < 0 || line.charCodeAt(k) !== 62) return -1;
  return line.charCodeAt(k + 1) === 32 ? k + 2 : k + 1;
}

const CALLOUT = /^\[!([A-Za-z]{1,20})\][+-]?[ \t]*(.*)$/;

const TASK_BOX = /^\[([ xX])\][ \t]+/;

interface ListLine {
  indent: number;
  ordered: boolean;
  start: number;
  /** Where the item text starts. */
  textStart: number;
}

const isDigit = (c: number) => c >= 48 && c <= 57;

/** The parts of a list item line, or null; a thematic break is not one. */
function listLineOf(line: string): ListLine | null {
  const indent = leadingSpaces(line);
  let k = indent;
  const c = line.charCodeAt(k);
  let start = 1;
  if (c === 45 || c === 42 || c === 43) {
    k++;
  } else if (isDigit(c)) {
    while (k < line.length && k - indent < 10 && isDigit(line.charCodeAt(k))) k++;
    const marker = line.charCodeAt(k);
    if (k - indent > 9 || (marker !== 46 && marker !== 41)) return null;
    start = Number(line.slice(indent, k));
    k++;
  } else {
    return null;
  }
  if (!isSpace(line.charCodeAt(k))) return null;
  while (k < line.length && isSpace(line.charCodeAt(k))) k++;
  if (!isDigit(c) && isBreak(line)) return null;
  return { indent, ordered: isDigit(c), start, textStart: k };
}

/** A table row's cells: outer pipes dropped, split at pipes that are not escaped, trimmed. */
function cellsOf(line: string): string[] {
  let start = 0;
  let end = line.length;
  while (start < end && isWhite(line.charCodeAt(start))) start++;
  while (end > start && isWhite(line.charCodeAt(end - 1))) end--;
  if (line.charCodeAt(start) === 124 && start < end) start++;
  if (end > start && line.charCodeAt(end - 1) === 124 && line.charCodeAt(end - 2) !== 92) end--;
  const cells: string[] = [];
  let cell = "";
  let from = start;
  for (let k = start; k < end; k++) {
    const c = line.charCodeAt(k);
    if (c === 92 && line.charCodeAt(k + 1) === 124 && k + 1 < end) {
      cell += line.slice(from, k) + "|";
      from = k + 2;
      k++;
    } else if (c === 124) {
      cells.push(cell ? (cell + line.slice(from, k)).trim() : trimmedSlice(line, from, k));
      cell = "";
      from = k + 1;
    }
  }
  cells.push(cell ? (cell + line.slice(from, end)).trim() : trimmedSlice(line, from, end));
  return cells;
}

/** What `String.prototype.trim` removes. */
const isWhite = (c: number) => (c <= 32 ? c === 32 || (c >= 9 && c <= 13) : c > 127 && /\s/.test(String.fromCharCode(c)));

function trimmedSlice(line: string, from: number, to: number): string {
  while (from < to && isWhite(line.charCodeAt(from))) from++;
  while (to > from && isWhite(line.charCodeAt(to - 1))) to--;
  return line.slice(from, to);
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
  /** null at the top level, where a line's index is its number. */
  nums: number[] | null;
}

/** Lines of a container, which keep their numbers in the whole body. */
interface NestedLines extends Lines {
  nums: number[];
}

const lineNo = (lines: Lines, k: number): number => (lines.nums ? lines.nums[k]! : k);

class BlockParser {
  readonly #lines: Lines;
  /** Whether embed lines may occur at all. */
  readonly #embeds: boolean;
  /** Only the top level's block boundaries: no inline text, no container insides. */
  readonly #skeleton: boolean;
  readonly #ids = new Set<string>();
  readonly #nextSuffix = new Map<string, number>();
  #paddingLeft = MAX_PADDED_CELLS;

  constructor(text: string, skeleton: boolean) {
    const lines = (text.includes("\r") ? text.replace(/\r\n?/g, "\n") : text).split("\n");
    this.#lines = { text: lines, nums: null };
    this.#embeds = mayHoldEmbeds(text);
    this.#skeleton = skeleton;
  }

  run(): Block[] {
    return this.#blocks(this.#lines, 0);
  }

  /** Embed lines are blocks only at the top level; fenced code never reaches this test. */
  #isEmbed(lines: Lines, k: number, depth: number): boolean {
    return depth === 0 && this.#embeds && embedIdOf(lines.text[k]!) !== null;
  }

  #inline(text: string): Inline[] {
    return this.#skeleton ? NO_INLINE : parseInline(text);
  }

  #inner(lines: Lines, depth: number): Block[] {
    return this.#skeleton ? [] : this.#blocks(lines, depth);
  }

  #blocks(lines: Lines, depth: number): Block[] {
    const out: Block[] = [];
    const text = lines.text;
    const n = text.length;
    for (let i = 0; i < n; ) {
      const next = this.#block(lines, i, depth, out);
      // A rule that consumed nothing would loop for ever; the caller's fallback is better.
      if (next <= i) throw new Error("a block rule consumed no line");
      i = next;
    }
    return out;
  }

  /** Parses the block starting at line `i` into `out`; returns the line after it. */
  #block(lines: Lines, i: number, depth: number, out: Block[]): number {
    const text = lines.text;
    const line = text[i]!;
    if (isBlank(line)) return i + 1;
    if (this.#isEmbed(lines, i, depth)) {
      out.push({ t: "embed", id: embedIdOf(line)!, line: lineNo(lines, i) });
      return i + 1;
    }
    const marker = markerOf(line);
    if (marker === "`" || marker === "~") {
      const fence = fenceOpen(line);
      if (fence) return this.#fence(lines, i, fence, out);
    }
    if (marker === "#") {
      const heading = headingStart(line) < 0 ? null : headingOf(line);
      if (heading) {
        out.push({
          t: "heading",
          level: heading.level,
          c: this.#inline(heading.text),
          id: this.#skeleton ? "" : this.#headingId(heading.text),
          line: lineNo(lines, i),
        });
        return i + 1;
      }
    }
    if ((marker === "-" || marker === "*" || marker === "_") && isBreak(line)) {
      out.push({ t: "hr" });
      return i + 1;
    }
    if (marker === ">") return this.#quote(lines, i, depth, out);
    const align = this.#tableAlign(text, i);
    if (align) return this.#table(text, i, align, out);
    if (marker !== "" && "-*+0123456789".includes(marker)) {
      const item = listLineOf(line);
      if (item) return this.#list(lines, i, item, depth, out);
    }
    return this.#paragraph(lines, i, depth, out);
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
    const inner: NestedLines = { text: [], nums: [] };
    let j = i;
    for (; j < lines.text.length; j++) {
      const line = lines.text[j]!;
      const start = quoteStart(line);
      if (start < 0) break;
      inner.text.push(line.slice(start));
      inner.nums.push(lineNo(lines, j));
    }
    const callout = depth < MAX_DEPTH ? CALLOUT.exec(inner.text[0]!) : null;
    if (callout) {
      out.push({
        t: "callout",
        kind: callout[1]!.toUpperCase(),
        title: this.#inline(callout[2]!.trim()),
        c: this.#inner({ text: inner.text.slice(1), nums: inner.nums.slice(1) }, depth + 1),
      });
    } else if (depth < MAX_DEPTH) {
      out.push({ t: "quote", c: this.#inner(inner, depth + 1) });
    } else {
      out.push({ t: "quote", c: [{ t: "p", c: [{ t: "text", v: inner.text.join(" ") }] }] });
    }
    return j;
  }

  /** The delimiter row's alignments when a table starts at line `i`, else null. */
  #tableAlign(text: string[], i: number): Align[] | null {
    return i + 1 < text.length && text[i]!.includes("|") ? delimiterRow(text[i + 1]!) : null;
  }

  #table(text: string[], i: number, delimiters: Align[], out: Block[]): number {
    const head = cellsOf(text[i]!);
    const align = head.map((_, k) => delimiters[k] ?? null);
    const rows: Inline[][][] = [];
    let j = i + 2;
    for (; j < text.length && !isBlank(text[j]!) && text[j]!.includes("|"); j++) {
      const cells = cellsOf(text[j]!);
      const padding = Math.max(0, head.length - cells.length);
      if (padding > this.#paddingLeft) break;
      this.#paddingLeft -= padding;
      if (!this.#skeleton) rows.push(head.map((_, k) => parseInline(cells[k] ?? "")));
    }
    out.push({ t: "table", align, head: head.map((cell) => this.#inline(cell)), rows });
    return j;
  }

  /** Whether a line after a list item, not indented, ends the list rather than continuing the item. */
  #endsList(lines: Lines, k: number, depth: number): boolean {
    const line = lines.text[k]!;
    switch (line[0]) {
      case "#":
        return headingStart(line) >= 0;
      case "`":
      case "~":
        return fenceOpen(line) !== null;
      case ">":
        return true;
      default:
        return this.#isEmbed(lines, k, depth);
    }
  }

  #list(lines: Lines, i: number, first: ListLine, depth: number, out: Block[]): number {
    const text = lines.text;
    const n = text.length;
    const { indent, ordered } = first;
    const items: ListItem[] = [];
    let j = i;
    let item: ListLine | null = first;
    while (item && item.indent === indent && item.ordered === ordered) {
      const source = text[j]!;
      let body = source.slice(item.textStart);
      let checked: boolean | null = null;
      if (body.charCodeAt(0) === 91) {
        const box = TASK_BOX.exec(body);
        if (box) {
          checked = box[1] !== " ";
          body = body.slice(box[0].length);
        }
      }
      const line = lineNo(lines, j);
      let children: NestedLines | null = null;
      let ended = false;
      let next: ListLine | null = null;
      let k = j + 1;
      for (; k < n; k++) {
        const following = text[k]!;
        if (isBlank(following)) break;
        next = listLineOf(following);
        if (next && next.indent <= indent) break;
        if (!next && !isSpace(following.charCodeAt(0))) {
          if (this.#endsList(lines, k, depth)) {
            ended = true;
            break;
          }
          body += ` ${following.trim()}`;
          continue;
        }
        children ??= { text: [], nums: [] };
        children.text.push(following.slice(Math.min(leadingSpaces(following), indent + 2)));
        children.nums.push(lineNo(lines, k));
      }
      items.push({
        checked,
        c: this.#inline(body.trim()),
        children: children && depth < MAX_DEPTH ? this.#inner(children, depth + 1) : [],
        line,
      });
      j = k;
      if (ended || j >= n) break;
      if (isBlank(text[j]!)) {
        next = j + 1 < n ? listLineOf(text[j + 1]!) : null;
        if (next?.indent !== indent) break;
        j++;
      }
      item = next;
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
        return headingStart(line) >= 0;
      case ">":
        return true;
    }
    if ((marker === "-" || marker === "*" || marker === "_") && isBreak(line)) return false;
    if (!"-*+0123456789".includes(marker) || this.#tableAlign(lines.text, k)) return false;
    return listLineOf(line) !== null;
  }

  #paragraph(lines: Lines, i: number, depth: number, out: Block[]): number {
    const text = lines.text;
    let j = i + 1;
    while (j < text.length && !isBlank(text[j]!) && !this.#endsParagraph(lines, j, depth)) j++;
    out.push({ t: "p", c: this.#skeleton ? NO_INLINE : parseInlineLines(text, i, j) });
    return j;
  }
}
