// The reference grammar shared by the inline parser and link extraction: wikilinks, mentions,
// tags and number references, and the keys they point at.
import { normaliseText } from "../../core/index";

const ASCII_WORD = new Uint8Array(128);
for (let c = 0; c < 128; c++) {
  const ch = String.fromCharCode(c);
  if (/[A-Za-z0-9_]/.test(ch)) ASCII_WORD[c] = 1;
}
const UNICODE_WORD = /^[\p{L}\p{N}]/u;

/** Whether the character that ends just before `i` is a word character. */
export function wordBefore(text: string, i: number): boolean {
  if (i <= 0) return false;
  const c = text.charCodeAt(i - 1);
  if (c < 128) return ASCII_WORD[c] === 1;
  const from = c >= 0xdc00 && c <= 0xdfff && i >= 2 ? i - 2 : i - 1;
  return UNICODE_WORD.test(text.slice(from, i));
}

/** Whether the character that starts at `i` is a word character. */
export function wordAt(text: string, i: number): boolean {
  if (i >= text.length) return false;
  const c = text.charCodeAt(i);
  if (c < 128) return ASCII_WORD[c] === 1;
  return UNICODE_WORD.test(text.slice(i, i + 2));
}

const WIKILINK = /\[\[([^[\]|\r\n]{1,200})(?:\|([^[\]\r\n]{1,200}))?\]\]/y;
const ATTACHMENT_TARGET = /^zelno-attachment:/i;

export type WikiMatch =
  | { kind: "link"; end: number; target: string; key: string; label?: string }
  /** An attachment reference: no link, its source is plain text. */
  | { kind: "attachment"; end: number };

/** The wikilink that starts at `i`, or null. */
export function matchWikilink(text: string, i: number): WikiMatch | null {
  WIKILINK.lastIndex = i;
  const m = WIKILINK.exec(text);
  if (!m) return null;
  const end = i + m[0].length;
  const target = m[1]!.trim();
  if (!target) return null;
  if (ATTACHMENT_TARGET.test(target)) return { kind: "attachment", end };
  const label = m[2]?.trim();
  return label ? { kind: "link", end, target, key: pageKey(target), label } : { kind: "link", end, target, key: pageKey(target) };
}

export function pageKey(target: string): string {
  return `page:${normaliseText(target)}`;
}

const HANDLE = /[\p{L}\p{N}][\p{L}\p{N}-]{0,63}/uy;
const TAG = /\p{L}[\p{L}\p{N}-]{0,63}/uy;

/** Lower case without trailing hyphens, as handles and tags are keyed. */
export function nameKey(name: string): string {
  let end = name.length;
  while (end > 0 && name.charCodeAt(end - 1) === 45) end--;
  return name.slice(0, end).toLowerCase();
}

/** The length of the handle that starts at `i` (after the `@`), or 0. */
export function handleLength(text: string, i: number): number {
  HANDLE.lastIndex = i;
  return HANDLE.exec(text)?.[0].length ?? 0;
}

/** The length of the tag name that starts at `i` (after the `#`), or 0. */
export function tagLength(text: string, i: number): number {
  TAG.lastIndex = i;
  return TAG.exec(text)?.[0].length ?? 0;
}

const INVOICE = /(\d{1,3})\/(20\d{2}|\d{2})(?![\p{L}\p{N}_/])/uy;

export interface InvoiceMatch {
  no: number;
  year: number;
  raw: string;
  key: string;
  /** `N/YYYY`. */
  target: string;
}

/** The number reference that starts at `i`, or null; the caller checks what precedes it. */
export function matchInvoice(text: string, i: number): InvoiceMatch | null {
  INVOICE.lastIndex = i;
  const m = INVOICE.exec(text);
  return m ? invoiceOf(m[0], m[1]!, m[2]!) : null;
}

export function invoiceOf(raw: string, number: string, year: string): InvoiceMatch {
  const no = Number(number);
  const fullYear = year.length === 2 ? 2000 + Number(year) : Number(year);
  const target = `${no}/${fullYear}`;
  return { no, year: fullYear, raw, key: `invoice:${target}`, target };
}
