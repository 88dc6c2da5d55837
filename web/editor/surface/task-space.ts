// Text typed right after a bare task box (`- [ ]`, `1. [x]`) gets its space, so the box stays a
// box: typing `x` there gives `- [ ] x`.
import { EditorSelection, EditorState } from "@codemirror/state";
import { inCode } from "./preview-ranges";

const BARE_BOX = /^[ \t]*(?:[-*+]|\d{1,9}[.)])[ \t]+\[[ xX]\]$/;

export const taskSpace = EditorState.transactionFilter.of((tr) => {
  if (!tr.docChanged || !tr.isUserEvent("input.type")) return tr;
  let typed: { at: number; text: string } | null = null;
  let count = 0;
  tr.changes.iterChanges((from, to, _fromB, _toB, inserted) => {
    count++;
    if (from === to) typed = { at: from, text: inserted.toString() };
  });
  if (count !== 1 || typed === null) return tr;
  const { at, text } = typed as { at: number; text: string };
  if (text === "" || /^\s/.test(text)) return tr;
  const line = tr.startState.doc.lineAt(at);
  if (at !== line.to || !BARE_BOX.test(line.text) || inCode(tr.startState, line.from)) return tr;
  return {
    changes: { from: at, insert: " " + text },
    selection: EditorSelection.cursor(at + 1 + text.length),
    userEvent: "input.type",
    scrollIntoView: true,
  };
});
