// Edits by the user never leave half of a construct's hidden markup behind and never reach into
// the hidden title heading. Backspace after `**bold**` would take the hidden `**` as one atomic
// piece; it takes the `d` instead. Undo, redo and text set from outside pass untouched.
import { EditorSelection, EditorState, Transaction, findClusterBreak, type TransactionSpec } from "@codemirror/state";
import { hiddenOfLines, type Hidden } from "./preview-ranges";
import { hiddenTitle } from "./hidden-title";

interface Change {
  from: number;
  to: number;
  insert: string;
}

function changesOf(tr: Transaction): Change[] {
  const changes: Change[] = [];
  tr.changes.iterChanges((from, to, _fromB, _toB, inserted) => {
    changes.push({ from, to, insert: inserted.toString() });
  });
  return changes;
}

/** Whether every hidden range of `group` lies within from–to. */
function wholeGroupIn(hidden: readonly Hidden[], group: number, from: number, to: number): boolean {
  return hidden.every((h) => h.group !== group || (h.from >= from && h.to <= to));
}

/** The deletion from–to, shrunk at its ends so it takes no piece of a construct's markup alone. */
function trimmed(hidden: readonly Hidden[], from: number, to: number): { from: number; to: number } {
  for (let moved = true; moved && from < to; ) {
    moved = false;
    for (const h of hidden) {
      if (h.group === 0 || h.from < from || h.to > to || wholeGroupIn(hidden, h.group, from, to)) continue;
      if (h.from === from) from = h.to;
      else if (h.to === to) to = h.from;
      else continue;
      moved = true;
    }
  }
  return { from, to };
}

/** The character before `pos` that is shown, or the whole hidden piece of standalone markup there. */
function visibleBefore(state: EditorState, hidden: readonly Hidden[], pos: number): Change | null {
  for (;;) {
    const h = hidden.find((r) => r.to === pos && r.from < pos);
    if (!h) break;
    if (h.group === 0) return { from: h.from, to: h.to, insert: "" };
    pos = h.from;
  }
  if (pos === 0) return null;
  const line = state.doc.lineAt(pos);
  const from = pos === line.from ? pos - 1 : line.from + findClusterBreak(line.text, pos - line.from, false);
  return { from, to: pos, insert: "" };
}

function visibleAfter(state: EditorState, hidden: readonly Hidden[], pos: number): Change | null {
  for (;;) {
    const h = hidden.find((r) => r.from === pos && r.to > pos);
    if (!h) break;
    if (h.group === 0) return { from: h.from, to: h.to, insert: "" };
    pos = h.to;
  }
  if (pos === state.doc.length) return null;
  const line = state.doc.lineAt(pos);
  const to = pos === line.to ? pos + 1 : line.from + findClusterBreak(line.text, pos - line.from, true);
  return { from: pos, to, insert: "" };
}

/** A single deletion that would cut a construct's hidden markup, redirected; null when it would not. */
function keepMarkupWhole(tr: Transaction, changes: readonly Change[], skip: number): Change[] | null {
  if (changes.length !== 1 || changes[0]!.insert !== "") return null;
  const state = tr.startState;
  const { from, to } = changes[0]!;
  // The lines around the deletion, and one on each side for a neighbour across a line break.
  const hidden = hiddenOfLines(state, Math.max(0, from - 1), Math.min(state.doc.length, to + 1), skip);
  if (hidden.length === 0) return null;
  const kept = trimmed(hidden, from, to);
  if (kept.from === from && kept.to === to) return null;
  if (kept.from < kept.to) return [{ from: kept.from, to: kept.to, insert: "" }];
  const single = tr.isUserEvent("delete.backward") ? visibleBefore(state, hidden, from)
    : tr.isUserEvent("delete.forward") ? visibleAfter(state, hidden, to)
    : null;
  return single && single.from >= skip ? [single] : [];
}

/** Changes moved out of the hidden title heading, which ends at `end`. */
function keepTitle(changes: readonly Change[], end: number, needsBreak: boolean): Change[] | null {
  if (!changes.some((c) => c.from < end || (needsBreak && c.from === end && c.insert))) return null;
  const kept: Change[] = [];
  for (const c of changes) {
    let { from, to, insert } = c;
    if (from < end) {
      from = end;
      to = Math.max(to, end);
    }
    if (needsBreak && from === end && insert) insert = "\n" + insert;
    if (from < to || insert) kept.push({ from, to, insert });
  }
  return kept;
}

function isUserEdit(tr: Transaction): boolean {
  return tr.isUserEvent("input") || tr.isUserEvent("delete") || tr.isUserEvent("move.drop");
}

function respec(tr: Transaction, changes: readonly Change[]): TransactionSpec {
  const userEvent = tr.annotation(Transaction.userEvent);
  const set = tr.startState.changes(changes.map((c) => ({ from: c.from, to: c.to, insert: c.insert })));
  // The caret after what was typed, or where the text went, wherever the change moved to.
  const last = changes.at(-1);
  const selection = last
    ? EditorSelection.single(set.mapPos(last.from, -1) + last.insert.length)
    : tr.startState.selection;
  return { changes: set, selection, scrollIntoView: tr.scrollIntoView, ...(userEvent ? { userEvent } : {}) };
}

export const editGuard = EditorState.transactionFilter.of((tr) => {
  if (!tr.docChanged || !isUserEdit(tr)) return tr;
  const title = tr.startState.field(hiddenTitle, false) ?? null;
  const skip = title?.end ?? 0;
  let changes = changesOf(tr);
  let changed = false;
  if (tr.isUserEvent("delete")) {
    const whole = keepMarkupWhole(tr, changes, skip);
    if (whole) {
      changes = whole;
      changed = true;
    }
  }
  if (title) {
    const kept = keepTitle(changes, title.end, title.needsBreak);
    if (kept) {
      changes = kept;
      changed = true;
    }
  }
  return changed ? respec(tr, changes) : tr;
});
