// Formatting a selection of note text: every command but `link`, which opens a form instead.
import { clearFormatting, codeBlock, divider, table } from "./format-blocks";
import type { FormatId } from "./format-commands";
import { toggleLines } from "./format-lines";
import { type FormatResult, type Selection, longestRun, orderedSelection } from "./format-selection";

export type { FormatResult, Selection } from "./format-selection";

/** The text after the command, with the selection it leaves. */
export function formatText(text: string, sel: Selection, id: Exclude<FormatId, "link">): FormatResult {
  const range = orderedSelection(text, sel);
  switch (id) {
    case "bold":
      return toggleWrapper(text, range, "**");
    case "italic":
      return toggleWrapper(text, range, "*");
    case "strike":
      return toggleWrapper(text, range, "~~");
    case "inline-code":
      return inlineCode(text, range);
    case "code-block":
      return codeBlock(text, range);
    case "divider":
      return divider(text, range);
    case "table":
      return table(text, range);
    case "clear":
      return clearFormatting(text, range);
    default:
      return toggleLines(text, range, id);
  }
}

/** Length of the run of `*` that ends just before `end` (scanning back no further than `start`). */
function starsBefore(text: string, end: number, start = 0): number {
  let i = end;
  while (i > start && text.charCodeAt(i - 1) === 42) i--;
  return end - i;
}

function starsAfter(text: string, at: number, end = text.length): number {
  let i = at;
  while (i < end && text.charCodeAt(i) === 42) i++;
  return i - at;
}

// A `*` that is half of a `**` marks bold, not italic: italic is an odd run of stars, so
// italic on bold text adds emphasis instead of taking one star off each side.
const italicRun = (n: number) => n % 2 === 1;

/** Whether the selected text itself starts and ends with the wrapper. */
export function wrappedInside(text: string, sel: Selection, wrapper: string): boolean {
  const inner = text.slice(sel.from, sel.to);
  if (inner.length < 2 * wrapper.length || !inner.startsWith(wrapper) || !inner.endsWith(wrapper)) return false;
  if (wrapper !== "*") return true;
  return italicRun(starsAfter(text, sel.from, sel.to)) && italicRun(starsBefore(text, sel.to, sel.from));
}

/** Whether the wrapper stands directly before and after the selection. */
export function wrappedAround(text: string, sel: Selection, wrapper: string): boolean {
  if (sel.from < wrapper.length || text.slice(sel.from - wrapper.length, sel.from) !== wrapper) return false;
  if (text.slice(sel.to, sel.to + wrapper.length) !== wrapper) return false;
  if (wrapper !== "*") return true;
  return italicRun(starsBefore(text, sel.from)) && italicRun(starsAfter(text, sel.to));
}

function toggleWrapper(text: string, sel: Selection, wrapper: string): FormatResult {
  const w = wrapper.length;
  const { from, to } = sel;
  if (wrappedInside(text, sel, wrapper)) {
    const inner = text.slice(from + w, to - w);
    return { text: text.slice(0, from) + inner + text.slice(to), selection: { from, to: from + inner.length } };
  }
  if (wrappedAround(text, sel, wrapper)) {
    return {
      text: text.slice(0, from - w) + text.slice(from, to) + text.slice(to + w),
      selection: { from: from - w, to: to - w },
    };
  }
  return {
    text: text.slice(0, from) + wrapper + text.slice(from, to) + wrapper + text.slice(to),
    selection: { from: from + w, to: to + w },
  };
}

function inlineCode(text: string, sel: Selection): FormatResult {
  const inner = text.slice(sel.from, sel.to);
  const fence = "`".repeat(longestRun(inner, "`") + 1);
  const pad = inner.startsWith("`") || inner.endsWith("`") ? " " : "";
  const open = fence + pad;
  const from = sel.from + open.length;
  return {
    text: text.slice(0, sel.from) + open + inner + pad + fence + text.slice(sel.to),
    selection: { from, to: from + inner.length },
  };
}
