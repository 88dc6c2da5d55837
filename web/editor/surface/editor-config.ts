// The editor, in order of precedence as its parts are listed: the markdown language, the edit
// filters, history, wrapping and placeholder, the live preview, then the keys (highest first),
// the content attributes, the update listener and the theme.
import { Compartment, type Extension, type StateEffect } from "@codemirror/state";
import { EditorView, keymap, placeholder, type ViewUpdate } from "@codemirror/view";
import { defaultKeymap, history, historyKeymap, redo } from "@codemirror/commands";
import { markdownSupport } from "./markdown-language";
import { linkPaste } from "./link-paste";
import { taskSpace } from "./task-space";
import { livePreview } from "./live-preview";
import { hiddenTitle, hideLeadingH1 } from "./hidden-title";
import { surfaceEvents, type SurfaceEvents } from "./key-handler";
import { homeKeys } from "./home-keys";
import { arrowKeys } from "./arrow-keys";
import { formatBindings } from "./format-keymap";
import { editGuard } from "./edit-guard";
import { editorTheme } from "./editor-theme";

export interface SurfaceOptions {
  label: string;
  placeholder: string;
  hideLeadingH1: boolean;
  events: SurfaceEvents;
  openLinkForm(view: EditorView): void;
  onUpdate(update: ViewUpdate): void;
}

function contentAttributes(label: string): Extension {
  return EditorView.contentAttributes.of({
    contenteditable: "plaintext-only",
    "aria-label": label,
    "aria-multiline": "true",
    "data-body-input": "",
    spellcheck: "true",
  });
}

/** One editor's extensions, and the effects that change its props later. */
export function surfaceConfig(options: SurfaceOptions) {
  const title = new Compartment();
  const hint = new Compartment();
  const attributes = new Compartment();

  const extensions: Extension = [
    // Language: markdown, its list and quote keys, and link pastes.
    markdownSupport(),
    linkPaste,
    taskSpace,
    history(),
    EditorView.lineWrapping,
    hint.of(placeholder(options.placeholder)),
    // Live preview, and the title heading hidden while the title stands above.
    livePreview,
    title.of(hideLeadingH1.of(options.hideLeadingH1)),
    hiddenTitle,
    // Keys, highest first.
    surfaceEvents(options.events),
    homeKeys,
    arrowKeys,
    keymap.of([
      ...formatBindings(options.openLinkForm),
      ...defaultKeymap,
      // Redo on Ctrl+Shift+Z everywhere, not only where the library binds it.
      { key: "Mod-Shift-z", run: redo, preventDefault: true },
      ...historyKeymap,
    ]),
    attributes.of(contentAttributes(options.label)),
    EditorView.updateListener.of(options.onUpdate),
    editorTheme,
    // Edits never leave half of a construct's hidden markup or reach the hidden title.
    editGuard,
  ];

  return {
    extensions,
    label: (value: string): StateEffect<unknown> => attributes.reconfigure(contentAttributes(value)),
    placeholder: (value: string): StateEffect<unknown> => hint.reconfigure(placeholder(value)),
    hideLeadingH1: (value: boolean): StateEffect<unknown> => title.reconfigure(hideLeadingH1.of(value)),
  };
}
