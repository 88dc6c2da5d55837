// Inline markup of one line of note text. The scanner moves over plain text with a table of
// stop characters and tries a rule only where one stands; every closer search is either
// bounded in length or remembered, so no stretch of text is searched twice at one depth.
import { BacktickRuns, runLength } from "./backticks";
import { handleLength, matchInvoice, matchWikilink, nameKey, tagLength, wordAt, wordBefore } from "./tokens";
import type { Inline } from "./tree";

/** Link text and emphasis nest this deep at most. */
const MAX_DEPTH = 4;

const STOP = new Uint8Array(128);
for (const ch of "\\`![h@#*_~0123456789") STOP[ch.charCodeAt(0)] = 1;
const ESCAPABLE = new Uint8Array(128);
for (const ch of "\\`*_[]#@!~|>-") ESCAPABLE[ch.charCodeAt(0)] = 1;

const IMAGE = /!\[([^[\]\r\n]{0,500})\]\(([^\s()]{1,2000})\)/y;
const LINK = /\[([^[\]\r\n]{1,500})\]\(([^\s()]{1,2000})(?:[ \t]+"[^"\r\n]{0,200}")?\)/y;
const BARE_URL = /https?:\/\/[^\s<>()[\]]{1,2000}/y;
const URL_TRAILER = new Set([".", ",", ";", ":", "!", "?", "'", '"']);
const ACCEPTED_SCHEME = /^(https?|mailto):/i;

/** The href a link may carry, and whether it leaves the app; null when the url is refused. */
export function classifyHref(url: string): { href: string; external: boolean } | null {
  if (typeof url !== "string") return null;
  const href = url.trim();
  if (href.startsWith("#/")) return { href, external: false };
  const scheme = ACCEPTED_SCHEME.exec(href);
  if (!scheme) return null;
  return { href, external: scheme[1]!.toLowerCase() !== "mailto" };
}

// Big notes make trees of many small lists. Nodes are gathered on one shared stack and each
// list is copied off it at its exact length, which leaves far less for the garbage collector
// than arrays grown by pushing. Nested parses (emphasis, link text) use the stack above their
// caller's nodes and give it back before returning; scanners are reused per depth, as a
// nested parse is always one depth deeper than its caller. The stack keeps its storage between
// parses (shrinking it would give that storage back only to grow it again), except after an
// unusually long line.
const NODES: Inline[] = [];
let top = 0;
const KEEP_NODES = 4096;
const SCANNERS: InlineScan[] = [];

function push(node: Inline): void {
  NODES[top++] = node;
}

function scan(text: string, depth: number): void {
  if (typeof text !== "string" || text === "") return;
  const scanner = (SCANNERS[depth] ??= new InlineScan());
  scanner.run(text, depth);
}

/** The nodes gathered since `base`, as their own list; the stack goes back to `base`. */
function takeFrom(base: number): Inline[] {
  const nodes = NODES.slice(base, top);
  release(base);
  return nodes;
}

function release(base: number): void {
  top = base;
  if (base === 0 && NODES.length > KEEP_NODES) NODES.length = 0;
}

export function parseInline(text: string, depth = 0): Inline[] {
  const base = top;
  try {
    scan(text, depth);
    return takeFrom(base);
  } finally {
    if (top !== base) release(base);
  }
}

/**
 * The inline nodes of a paragraph's lines `from` to `to`: each line trimmed, and lines joined
 * by a break after two trailing spaces, else by a space.
 */
export function parseInlineLines(lines: readonly string[], from: number, to: number): Inline[] {
  const base = top;
  try {
    for (let k = from; k < to; k++) {
      if (k > from) push(lines[k - 1]!.endsWith("  ") ? { t: "br" } : { t: "text", v: " " });
      scan(lines[k]!.trim(), 0);
    }
    return takeFrom(base);
  } finally {
    if (top !== base) release(base);
  }
}

const isSpace = (c: number) => c === 32 || c === 9;

// The first closing run found for each delimiter kind (`*`, `**`, `_`, `__`, `~~`), remembered
// for later openers of that kind as three numbers: where the search began (-1 before any),
// where the closing run starts (-1 when none starts at or after that), and where the closing
// delimiter starts (its last characters).
const MEMO_FROM = 0;
const MEMO_RUN = 1;
const MEMO_AT = 2;

class InlineScan {
  #text = "";
  #depth = 0;
  /** Start of the source text not yet taken as plain text. */
  #plain = 0;
  /** Plain text taken but not yet emitted, so that neighbouring pieces make one node. */
  #carry = "";
  /** Every backtick run, listed once a code span search has come up empty. */
  #ticks: BacktickRuns | null = null;
  readonly #closers = new Int32Array(15);
  /** Whether `#closers` holds nothing of an earlier text. */
  #closersClear = false;

  run(text: string, depth: number): void {
    this.#text = text;
    this.#depth = depth;
    this.#plain = 0;
    this.#carry = "";
    this.#ticks = null;
    this.#closersClear = false;
    const n = text.length;
    let i = 0;
    while (i < n) {
      const c = text.charCodeAt(i);
      i = c < 128 && STOP[c] === 1 ? this.#stop(c, i) : i + 1;
    }
    this.#take(n);
    this.#emitCarry();
    // Let go of the text and its run index until the next line.
    this.#text = "";
    this.#ticks = null;
  }

  /** Handles the stop character at `i`; returns where scanning goes on. */
  #stop(c: number, i: number): number {
    switch (c) {
      case 92: // \
        return this.#escape(i);
      case 96: // `
        return this.#code(i);
      case 33: // !
        return this.#text.charCodeAt(i + 1) === 91 ? this.#image(i) : i + 1;
      case 91: // [
        return this.#bracket(i);
      case 104: // h
        return this.#bareUrl(i);
      case 64: // @
        return this.#mention(i);
      case 35: // #
        return this.#tag(i);
      case 42: // *
      case 95: // _
      case 126: // ~
        return this.#emphasis(c, i);
      default:
        return this.#invoice(i);
    }
  }

  #escape(i: number): number {
    const next = this.#text.charCodeAt(i + 1);
    if (next < 128 && ESCAPABLE[next] === 1) {
      this.#take(i);
      this.#plain = i + 1;
      return i + 2;
    }
    return i + 1;
  }

  #code(i: number): number {
    const text = this.#text;
    const length = runLength(text, i, 96);
    const close = this.#codeCloser(length, i + length);
    if (close < 0) return i + length;
    let v = text.slice(i + length, close);
    if (v.length >= 2 && v.charCodeAt(0) === 32 && v.charCodeAt(v.length - 1) === 32) v = v.slice(1, -1);
    this.#emit({ t: "code", v }, i, close + length);
    return close + length;
  }

  /**
   * Start of the next run of exactly `length` backticks at or after `from`. A search that finds
   * one is not repeated, as scanning goes on after it; once one comes up empty, every run is
   * listed so that later searches do not walk the rest of the text again.
   */
  #codeCloser(length: number, from: number): number {
    if (this.#ticks) return this.#ticks.next(length, from);
    const text = this.#text;
    for (let at = text.indexOf("`", from); at >= 0; ) {
      const run = runLength(text, at, 96);
      if (run === length) return at;
      at = text.indexOf("`", at + run);
    }
    this.#ticks = new BacktickRuns(text);
    return -1;
  }

  #image(i: number): number {
    IMAGE.lastIndex = i;
    const m = IMAGE.exec(this.#text);
    if (!m) return i + 1;
    const end = i + m[0].length;
    const label: Inline = { t: "text", v: m[1] || "image" };
    const href = classifyHref(m[2]!);
    this.#emit(href ? { t: "link", href: href.href, external: href.external, c: [label] } : label, i, end);
    return end;
  }

  #bracket(i: number): number {
    const text = this.#text;
    if (text.charCodeAt(i + 1) === 91) {
      const wiki = matchWikilink(text, i);
      if (wiki?.kind === "attachment") return wiki.end;
      if (wiki) {
        const { target, key, label } = wiki;
        this.#emit(label === undefined ? { t: "wikilink", target, key } : { t: "wikilink", target, key, label }, i, wiki.end);
        return wiki.end;
      }
      return i + 1;
    }
    LINK.lastIndex = i;
    const m = LINK.exec(text);
    if (!m) return i + 1;
    const end = i + m[0].length;
    const label = m[1]!;
    const c: Inline[] = this.#depth < MAX_DEPTH ? parseInline(label, this.#depth + 1) : [{ t: "text", v: label }];
    const href = classifyHref(m[2]!);
    if (href) {
      this.#emit({ t: "link", href: href.href, external: href.external, c }, i, end);
    } else {
      this.#take(i);
      for (const node of c) this.#push(node);
      this.#plain = end;
    }
    return end;
  }

  #bareUrl(i: number): number {
    const text = this.#text;
    if (!text.startsWith("http", i) || wordBefore(text, i)) return i + 1;
    BARE_URL.lastIndex = i;
    const m = BARE_URL.exec(text);
    if (!m) return i + 1;
    let url = m[0];
    const scheme = url.indexOf("//") + 2;
    let end = url.length;
    while (end > scheme && URL_TRAILER.has(url[end - 1]!)) end--;
    if (end === scheme) return i + 1;
    url = url.slice(0, end);
    this.#emit({ t: "link", href: url, external: true, c: [{ t: "text", v: url }] }, i, i + end);
    return i + end;
  }

  #mention(i: number): number {
    const text = this.#text;
    const before = text.charCodeAt(i - 1);
    if (before === 46 || before === 64 || wordBefore(text, i)) return i + 1;
    const length = handleLength(text, i + 1);
    if (length === 0) return i + 1;
    const handle = nameKey(text.slice(i + 1, i + 1 + length));
    this.#emit({ t: "mention", handle, key: `person:${handle}` }, i, i + 1 + length);
    return i + 1 + length;
  }

  #tag(i: number): number {
    const text = this.#text;
    const before = text.charCodeAt(i - 1);
    if (before === 38 || before === 47 || wordBefore(text, i)) return i + 1;
    const length = tagLength(text, i + 1);
    if (length === 0) return i + 1;
    const tag = nameKey(text.slice(i + 1, i + 1 + length));
    this.#emit({ t: "tag", tag, key: `tag:${tag}` }, i, i + 1 + length);
    return i + 1 + length;
  }

  #invoice(i: number): number {
    const text = this.#text;
    const before = text.charCodeAt(i - 1);
    if (before === 47 || before === 46 || wordBefore(text, i)) return i + 1;
    const m = matchInvoice(text, i);
    if (!m) return i + 1;
    const end = i + m.raw.length;
    this.#emit({ t: "invoice", no: m.no, year: m.year, raw: m.raw, key: m.key }, i, end);
    return end;
  }

  #emphasis(c: number, i: number): number {
    if (this.#depth >= MAX_DEPTH) return i + 1;
    const text = this.#text;
    const double = text.charCodeAt(i + 1) === c;
    if (c === 126 && !double) return i + 1;
    const length = double ? 2 : 1;
    if (c === 95 && wordBefore(text, i)) return i + length;
    const first = i + length;
    if (first >= text.length || isSpace(text.charCodeAt(first))) return i + length;
    const at = this.#closer(c, length, first + 1);
    if (at < 0) return i + length;
    const inner = parseInline(text.slice(first, at), this.#depth + 1);
    const t = c === 126 ? "del" : double ? "strong" : "em";
    this.#emit({ t, c: inner }, i, at + length);
    return at + length;
  }

  /**
   * Where the first closing delimiter of this kind starts whose run begins at or after `from`:
   * a run not preceded by a space (and for `_` not followed by a word character) long enough
   * for it (two or more for doubled delimiters, any but two for single ones). The answer is
   * remembered, so later openers of the same kind never search the same stretch again.
   */
  #closer(c: number, length: number, from: number): number {
    const memo = this.#closers;
    if (!this.#closersClear) {
      memo.fill(-1);
      this.#closersClear = true;
    }
    const key = (c === 126 ? 4 : (c === 42 ? 0 : 2) + length - 1) * 3;
    const known = memo[key + MEMO_FROM]!;
    if (known >= 0 && known <= from) {
      const run = memo[key + MEMO_RUN]!;
      if (run < 0) return -1;
      if (run >= from) return memo[key + MEMO_AT]!;
    }
    const text = this.#text;
    const n = text.length;
    const ch = String.fromCharCode(c);
    let k = from;
    while (k < n && text.charCodeAt(k - 1) === c) k++;
    memo[key + MEMO_FROM] = from;
    memo[key + MEMO_RUN] = -1;
    memo[key + MEMO_AT] = -1;
    for (let start = text.indexOf(ch, k); start >= 0; start = text.indexOf(ch, k)) {
      let end = start + 1;
      while (end < n && text.charCodeAt(end) === c) end++;
      k = end;
      // A run whose first character is escaped starts one later.
      let backslashes = 0;
      while (text.charCodeAt(start - 1 - backslashes) === 92) backslashes++;
      const begin = backslashes % 2 === 1 ? start + 1 : start;
      const run = end - begin;
      if (run === 0 || (length === 2 ? run < 2 : run === 2)) continue;
      if (begin === start && isSpace(text.charCodeAt(start - 1))) continue;
      if (c === 95 && wordAt(text, end)) continue;
      memo[key + MEMO_RUN] = start;
      memo[key + MEMO_AT] = end - length;
      break;
    }
    return memo[key + MEMO_AT]!;
  }

  /** Emits `node` for the source from `start` to `end`, after the plain text before it. */
  #emit(node: Inline, start: number, end: number): void {
    this.#take(start);
    this.#push(node);
    this.#plain = end;
  }

  /** Takes the source up to `upTo` as plain text. */
  #take(upTo: number): void {
    if (upTo > this.#plain) this.#carry += this.#text.slice(this.#plain, upTo);
  }

  #push(node: Inline): void {
    if (node.t === "text") {
      this.#carry += node.v;
    } else {
      this.#emitCarry();
      push(node);
    }
  }

  #emitCarry(): void {
    if (this.#carry) push({ t: "text", v: this.#carry });
    this.#carry = "";
  }
}
