// Plain text out of parsed note text, and the one edit the reading view makes: ticking a box.
import { parseMarkdown } from "./block-parser";
import { lineAt } from "./lines";
import type { Block, Inline } from "./tree";

export function flattenInline(nodes: readonly Inline[]): string {
  const parts: string[] = [];
  flattenInto(nodes, parts);
  return parts.join("");
}

function flattenInto(nodes: readonly Inline[], parts: string[]): void {
  for (const node of nodes) {
    switch (node.t) {
      case "text":
      case "code":
        parts.push(node.v);
        break;
      case "br":
        parts.push(" ");
        break;
      case "wikilink":
        parts.push(node.label ?? node.target);
        break;
      case "mention":
        parts.push(`@${node.handle}`);
        break;
      case "tag":
        parts.push(`#${node.tag}`);
        break;
      case "invoice":
        parts.push(node.raw);
        break;
      default:
        flattenInto(node.c, parts);
    }
  }
}

/** At most `max` characters of the text's plain words, read from its start. */
export function plainPreview(text: string, max = 400): string {
  const source = typeof text === "string" ? text : "";
  const pieces = new PreviewPieces(max);
  pieces.blocks(parseMarkdown(source.slice(0, Math.max(8 * max, 4000))));
  return cutAt(pieces.joined().replace(/\s+/g, " ").trim(), max);
}

/** Collects pieces while their joined length is within the limit. */
class PreviewPieces {
  readonly #max: number;
  readonly #pieces: string[] = [];
  #length = 0;

  constructor(max: number) {
    this.#max = max;
  }

  get #full(): boolean {
    return this.#length > this.#max;
  }

  #add(piece: string): void {
    if (this.#full) return;
    this.#length += (this.#pieces.length > 0 ? 1 : 0) + piece.length;
    this.#pieces.push(piece);
  }

  blocks(blocks: readonly Block[]): void {
    for (const block of blocks) {
      if (this.#full) return;
      switch (block.t) {
        case "heading":
        case "p":
          this.#add(flattenInline(block.c));
          break;
        case "list":
          for (const item of block.items) {
            this.#add(flattenInline(item.c));
            this.blocks(item.children);
          }
          break;
        case "quote":
          this.blocks(block.c);
          break;
        case "callout":
          this.#add(flattenInline(block.title));
          this.blocks(block.c);
          break;
        case "table":
          for (const row of block.rows) this.#add(row.map(flattenInline).join(" · "));
          break;
        case "code":
          this.#add(block.v);
          break;
        case "hr":
        case "embed":
          break;
      }
    }
  }

  joined(): string {
    return this.#pieces.join(" ");
  }
}

/** The first `max` characters, without splitting a surrogate pair. */
function cutAt(text: string, max: number): string {
  if (text.length <= max) return text;
  const end = Math.max(0, max);
  const last = text.charCodeAt(end - 1);
  return text.slice(0, last >= 0xd800 && last <= 0xdbff ? end - 1 : end);
}

export function isNumericCell(cell: readonly Inline[]): boolean {
  const text = flattenInline(cell).trim();
  return text.length <= 32 && /\d/.test(text);
}

// Quote markers may stand before the item, so that boxes in quotes and callouts tick too.
const TASK_LINE = /^(?:[ \t]*>)*[ \t]*(?:[-*+]|\d{1,9}[.)])[ \t]+\[([ xX])\]/;

/** The text with the task box on 0-based `line` flipped; unchanged when that line holds none. */
export function toggleTaskLine(text: string, line: number): string {
  if (typeof text !== "string" || !Number.isInteger(line) || line < 0) return text;
  const at = lineAt(text, line);
  const m = at && TASK_LINE.exec(text.slice(at.start, at.end));
  if (!at || !m) return text;
  const box = at.start + m[0].length - 3;
  return text.slice(0, box) + (m[1] === " " ? "[x]" : "[ ]") + text.slice(box + 3);
}
