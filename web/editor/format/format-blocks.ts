// Commands that build or undo whole blocks: code block, divider, table, clear formatting.
import { closesFence, fenceOpen } from "../markdown/fences";
import { parseInline } from "../markdown/inline-parser";
import { flattenInline } from "../markdown/text-helpers";
import { BLOCK_PREFIX } from "./format-lines";
import { type FormatResult, type Selection, isBlank, longestRun, touchedLines } from "./format-selection";

function replaceLines(text: string, start: number, end: number, body: string, selection: Selection): FormatResult {
  return { text: text.slice(0, start) + body + text.slice(end), selection };
}

export function codeBlock(text: string, sel: Selection): FormatResult {
  const { start, end } = touchedLines(text, sel);
  const inner = text.slice(start, end);
  const fence = "`".repeat(Math.max(3, longestRun(inner, "`") + 1));
  const block = `${fence}\n${inner}\n${fence}`;
  // A caret stays in the code; a selection takes in the whole block, so clearing it undoes this.
  const selection =
    sel.from === sel.to
      ? { from: start + fence.length + 1 + inner.length, to: start + fence.length + 1 + inner.length }
      : { from: start, to: start + block.length };
  return replaceLines(text, start, end, block, selection);
}

export function divider(text: string, sel: Selection): FormatResult {
  const { end } = touchedLines(text, sel);
  const added = "\n\n---";
  const caret = end + added.length;
  return replaceLines(text, end, end, added, { from: caret, to: caret });
}

const TABLE_HEAD = "| Column 1 | Column 2 |\n| --- | --- |\n| ";

export function table(text: string, sel: Selection): FormatResult {
  const { start, end } = touchedLines(text, sel);
  // The replaced lines' own text goes into the first cell, so nothing of them is lost.
  const cell = text
    .slice(start, end)
    .split("\n")
    .map((line) => line.trim())
    .filter((line) => line !== "")
    .join(" ")
    .replace(/\|/g, "\\|");
  const body = `${TABLE_HEAD}${cell} |  |`;
  const from = start + TABLE_HEAD.length;
  return replaceLines(text, start, end, body, { from, to: from + cell.length });
}

/** The content of the lines when they are exactly one fenced block, else null. */
function fencedContent(lines: readonly string[]): string | null {
  if (lines.length < 2) return null;
  const fence = fenceOpen(lines[0]!);
  if (!fence || !closesFence(lines[lines.length - 1]!, fence)) return null;
  const inner = lines.slice(1, -1);
  return inner.some((line) => closesFence(line, fence)) ? null : inner.join("\n");
}

export function clearFormatting(text: string, sel: Selection): FormatResult {
  const { start, end } = touchedLines(text, sel);
  const lines = text.slice(start, end).split("\n");
  const content = sel.from < sel.to ? fencedContent(lines) : null;
  const body =
    content ??
    lines
      .map((line) => {
        if (isBlank(line)) return line;
        const m = BLOCK_PREFIX.exec(line);
        return flattenInline(parseInline(m ? line.slice(m[0].length) : line));
      })
      .join("\n");
  return replaceLines(text, start, end, body, { from: start, to: start + body.length });
}
