// Pasting one address over selected text makes a link of it, built as the link form builds
// links; any other paste stays text.
import { EditorView } from "@codemirror/view";
import { pastedLink } from "../format/link-markdown";

export const linkPaste = EditorView.domEventHandlers({
  paste(event, view) {
    const main = view.state.selection.main;
    if (main.empty) return false;
    const pasted = event.clipboardData?.getData("text/plain");
    if (!pasted) return false;
    const link = pastedLink(view.state.sliceDoc(main.from, main.to), pasted);
    if (link === null) return false;
    view.dispatch({
      changes: { from: main.from, to: main.to, insert: link },
      selection: { anchor: main.from + link.length },
      userEvent: "input.paste",
      scrollIntoView: true,
    });
    return true;
  },
});
