// The title heading a note opens with, hidden when the title stands above the editor. Hiding it
// folds line breaks away, which only a state field may do.
import { EditorState, Facet, StateField, type Extension } from "@codemirror/state";
import { Decoration, EditorView, type DecorationSet } from "@codemirror/view";

/** Whether a leading `# ` line is the title, shown elsewhere. */
export const hideLeadingH1 = Facet.define<boolean, boolean>({ combine: (values) => values.some(Boolean) });

export interface TitleRange {
  /** Edits by the user start here at the earliest. */
  end: number;
  /** When the heading is the last line, text typed at `end` goes on a line of its own. */
  needsBreak: boolean;
  decorations: DecorationSet;
}

const BLANK = /^[ \t]*$/;
const HEADING = /^[ \t]*# /;
const COLLAPSE = Decoration.replace({ block: true });
const HIDE = Decoration.replace({});

function titleRange(state: EditorState): TitleRange | null {
  if (!state.facet(hideLeadingH1)) return null;
  const doc = state.doc;
  let n = 1;
  while (n < doc.lines && BLANK.test(doc.line(n).text)) n++;
  if (!HEADING.test(doc.line(n).text)) return null;
  if (n === doc.lines) {
    return { end: doc.length, needsBreak: true, decorations: Decoration.set(doc.length > 0 ? [HIDE.range(0, doc.length)] : []) };
  }
  let next = n + 1;
  while (next < doc.lines && BLANK.test(doc.line(next).text)) next++;
  // With only blank lines after the heading, the last one stays to write on.
  const end = doc.line(next).from;
  return { end, needsBreak: false, decorations: Decoration.set([COLLAPSE.range(0, end - 1)]) };
}

export const hiddenTitle = StateField.define<TitleRange | null>({
  create: titleRange,
  update(value, tr) {
    if (!tr.docChanged && tr.startState.facet(hideLeadingH1) === tr.state.facet(hideLeadingH1)) return value;
    return titleRange(tr.state);
  },
  provide: (field) => [
    EditorView.decorations.from(field, (range) => range?.decorations ?? Decoration.none),
    EditorView.atomicRanges.of((view) => view.state.field(field)?.decorations ?? Decoration.none),
  ],
});

/** Where the visible text starts: 0, or the end of the hidden title heading. */
export function visibleStart(state: EditorState): number {
  return state.field(hiddenTitle, false)?.end ?? 0;
}

export function hiddenTitleHeading(on: boolean): Extension {
  return [hideLeadingH1.of(on), hiddenTitle];
}
