// Home and Mod-Home land where the line's text starts, past markup hidden at its start and past
// the widgets drawn there; with Shift they extend the selection.
import { EditorSelection, Prec, type EditorState, type Extension, type StateCommand } from "@codemirror/state";
import { keymap } from "@codemirror/view";
import { hiddenOfLines } from "./preview-ranges";
import { visibleStart } from "./hidden-title";

/** The first position of the line at `pos` that is shown. */
export function lineTextStart(state: EditorState, pos: number): number {
  const skip = visibleStart(state);
  const line = state.doc.lineAt(Math.max(pos, skip));
  let target = Math.max(line.from, skip);
  const hidden = hiddenOfLines(state, line.from, line.to, skip);
  for (let h = hidden.find((r) => r.from === target); h; h = hidden.find((r) => r.from === target)) target = h.to;
  return target;
}

function move(toDocStart: boolean, extend: boolean): StateCommand {
  return ({ state, dispatch }) => {
    const selection = EditorSelection.create(
      state.selection.ranges.map((range) => {
        const target = lineTextStart(state, toDocStart ? 0 : range.head);
        return extend ? EditorSelection.range(range.anchor, target) : EditorSelection.cursor(target);
      }),
      state.selection.mainIndex,
    );
    dispatch(state.update({ selection, scrollIntoView: true, userEvent: "select" }));
    return true;
  };
}

export const homeKeys: Extension = Prec.high(
  keymap.of([
    { key: "Home", run: move(false, false), shift: move(false, true) },
    { key: "Mod-Home", run: move(true, false), shift: move(true, true) },
  ]),
);

export const cursorTextStart = move(false, false);
export const cursorDocTextStart = move(true, false);
export const selectTextStart = move(false, true);
export const selectDocTextStart = move(true, true);
