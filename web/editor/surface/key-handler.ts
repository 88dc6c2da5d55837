// The first say on keys and clicks in the editor. A key handled here never reaches the
// editor's keymaps. A press with AltGr that prints a character is typing, whatever layout
// sends it as Ctrl+Alt: it types and nothing else takes it.
import { Prec, type Extension } from "@codemirror/state";
import { EditorView } from "@codemirror/view";
import { typedWithAltGraph } from "../../frame/shortcuts/combo";

export interface SurfaceEvents {
  /** True when the key was handled. */
  key(event: KeyboardEvent, view: EditorView): boolean;
  /** True when the click was handled. */
  click(event: MouseEvent, view: EditorView): boolean;
}

function type(view: EditorView, text: string): void {
  view.dispatch(view.state.replaceSelection(text), { userEvent: "input.type", scrollIntoView: true });
}

export function surfaceEvents(events: SurfaceEvents): Extension {
  return Prec.highest(
    EditorView.domEventHandlers({
      keydown(event, view) {
        if (event.isComposing) return false;
        if (typedWithAltGraph(event)) {
          type(view, event.key);
          return true;
        }
        return events.key(event, view);
      },
      click(event, view) {
        return events.click(event, view);
      },
    }),
  );
}
