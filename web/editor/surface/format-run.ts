// A formatting command applied to the lines the selection touches: only those lines are read,
// only what changed is replaced, and each run is an undo step of its own.
import { EditorSelection, type EditorState, type TransactionSpec } from "@codemirror/state";
import { isolateHistory } from "@codemirror/commands";
import type { EditorView } from "@codemirror/view";
import type { FormatId } from "../format/format-commands";
import { formatText } from "../format/format-text";
import { visibleStart } from "./hidden-title";

/** The transaction that formats the main selection, or null when nothing would change. */
export function formatTransaction(state: EditorState, id: Exclude<FormatId, "link">, userEvent = "input.format"): TransactionSpec | null {
  const doc = state.doc;
  const skip = visibleStart(state);
  const main = state.selection.main;
  const from = Math.max(main.from, skip);
  const to = Math.max(main.to, skip);
  // A hidden title heading on the last line leaves nothing to format.
  if (skip > 0 && doc.lineAt(skip).from !== skip) return null;
  const start = doc.lineAt(from).from;
  const end = doc.lineAt(to).to;
  const slice = doc.sliceString(start, end);
  const result = formatText(slice, { from: from - start, to: to - start }, id);
  // The smallest replacement that turns the slice into the result.
  const next = result.text;
  let head = 0;
  const shortest = Math.min(slice.length, next.length);
  while (head < shortest && slice.charCodeAt(head) === next.charCodeAt(head)) head++;
  let tail = 0;
  while (tail < shortest - head && slice.charCodeAt(slice.length - 1 - tail) === next.charCodeAt(next.length - 1 - tail)) tail++;
  const selection = EditorSelection.single(start + result.selection.from, start + result.selection.to);
  const changes = slice === next ? [] : [{ from: start + head, to: end - tail, insert: next.slice(head, next.length - tail) }];
  return { changes, selection, userEvent, annotations: isolateHistory.of("full"), scrollIntoView: true };
}

export function runFormat(view: EditorView, id: Exclude<FormatId, "link">, userEvent = "input.format"): boolean {
  const spec = formatTransaction(view.state, id, userEvent);
  if (spec) view.dispatch(spec);
  view.focus();
  return true;
}
