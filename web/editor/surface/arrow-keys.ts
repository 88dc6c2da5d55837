// Left and Right move past one shown character. The library steps over a hidden range as one
// piece, but a hidden range takes no room, so that step alone would leave the caret where it
// was on screen; the move goes on until the caret has passed something shown.
import { EditorSelection, Prec, type Extension, type SelectionRange } from "@codemirror/state";
import { Direction, EditorView, keymap, type Command } from "@codemirror/view";
import { hiddenBetween } from "./live-preview";

function step(view: EditorView, range: SelectionRange, forward: boolean): SelectionRange {
  let next = view.moveByChar(range, forward);
  while (next.head !== range.head && hiddenBetween(view, range.head, next.head)) {
    const further = view.moveByChar(next, forward);
    if (further.head === next.head) break;
    next = further;
  }
  return next;
}

function arrow(forward: boolean, extend: boolean): Command {
  return (view) => {
    const ltr = view.textDirectionAt(view.state.selection.main.head) === Direction.LTR;
    const ahead = ltr ? forward : !forward;
    const selection = EditorSelection.create(
      view.state.selection.ranges.map((range) => {
        if (!extend && !range.empty) return EditorSelection.cursor(ahead ? range.to : range.from);
        const head = step(view, EditorSelection.cursor(range.head), ahead);
        return extend ? EditorSelection.range(range.anchor, head.head) : head;
      }),
      view.state.selection.mainIndex,
    );
    if (selection.eq(view.state.selection)) return false;
    view.dispatch({ selection, scrollIntoView: true, userEvent: "select" });
    return true;
  };
}

export const arrowKeys: Extension = Prec.high(
  keymap.of([
    { key: "ArrowLeft", run: arrow(false, false), shift: arrow(false, true) },
    { key: "ArrowRight", run: arrow(true, false), shift: arrow(true, true) },
  ]),
);
