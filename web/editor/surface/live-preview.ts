// Markup hidden and constructs drawn in place, for the visible part of the note only. The
// caret steps over exactly what this plugin hides or draws over.
import type { Extension } from "@codemirror/state";
import { syntaxTree } from "@codemirror/language";
import { Decoration, EditorView, ViewPlugin, type DecorationSet, type ViewUpdate } from "@codemirror/view";
import { PreviewBuild } from "./preview-ranges";
import { visibleStart } from "./hidden-title";

class LivePreview {
  decorations: DecorationSet;
  atoms: DecorationSet;

  constructor(view: EditorView) {
    ({ decorations: this.decorations, atoms: this.atoms } = this.#build(view));
  }

  update(update: ViewUpdate): void {
    if (
      update.docChanged ||
      update.selectionSet ||
      update.focusChanged ||
      update.viewportChanged ||
      syntaxTree(update.startState) !== syntaxTree(update.state) ||
      visibleStart(update.startState) !== visibleStart(update.state)
    ) {
      ({ decorations: this.decorations, atoms: this.atoms } = this.#build(update.view));
    }
  }

  #build(view: EditorView): { decorations: DecorationSet; atoms: DecorationSet } {
    const state = view.state;
    const skip = visibleStart(state);
    const build = new PreviewBuild(state);
    let last = -1;
    for (const range of view.visibleRanges) {
      // Whole lines, each once, after the hidden title.
      let from = Math.max(state.doc.lineAt(range.from).from, skip, last + 1);
      const to = state.doc.lineAt(range.to).to;
      if (from > to) continue;
      if (from > 0 && from === skip && state.doc.lineAt(from).from !== from) continue;
      build.add(from, to);
      last = to;
    }
    return { decorations: Decoration.set(build.decorations, true), atoms: Decoration.set(build.atoms, true) };
  }
}

const livePreviewPlugin = ViewPlugin.fromClass(LivePreview, { decorations: (plugin) => plugin.decorations });

/** Whether everything between the two positions is hidden: nothing shows, not even a widget. */
export function hiddenBetween(view: EditorView, a: number, b: number): boolean {
  const from = Math.min(a, b);
  const to = Math.max(a, b);
  if (from === to) return true;
  let covered = from;
  const sets = [view.plugin(livePreviewPlugin)?.atoms ?? Decoration.none];
  for (const set of sets) {
    set.between(from, to, (start, end, deco) => {
      if (deco.spec.widget || start > covered) return;
      covered = Math.max(covered, end);
    });
  }
  return covered >= to;
}

export const livePreview: Extension = [
  livePreviewPlugin,
  EditorView.atomicRanges.of((view) => view.plugin(livePreviewPlugin)?.atoms ?? Decoration.none),
];
