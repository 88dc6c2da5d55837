// The note editor on a page of its own, for browser tests and the editor benchmark: the app's
// styles, a vault with a few notes and a person, a working dispatch, the menu and toast hosts.
import "../../../../web/assets/fonts.css";
import "../../../../web/assets/theme.css";
import "../../../../web/assets/controls.css";
import "./page.css";
import { flushSync, mount, unmount } from "svelte";
import { EditorView } from "@codemirror/view";
import { syntaxParserRunning, syntaxTree } from "@codemirror/language";
import { createLocalBackend, registerCoreOps } from "../../../../web/core/index";
import { app } from "../../../../web/frame/app-store.svelte";
import { installDispatch } from "../../../../web/frame/dispatch";
import { installEscape } from "../../../../web/frame/layers/escape-key";
import ToastHost from "../../../../web/frame/ToastHost.svelte";
import MenuHost from "../../../../web/overlays/menus/MenuHost.svelte";
import ConfirmHost from "../../../../web/overlays/confirm/ConfirmHost.svelte";
import RichEditor from "../../../../web/editor/surface/RichEditor.svelte";
import type { EditorDoor, EditorSnapshot, Shown } from "./door";
import { editorVault } from "./vault";

registerCoreOps();
const backend = createLocalBackend({ document: editorVault(), persist: async () => undefined });
app.state = backend.init().state;
installDispatch(backend);

installEscape();
mount(MenuHost, { target: document.body });
mount(ConfirmHost, { target: document.body });
mount(ToastHost, { target: document.body });

const shown = $state<Shown>({ value: "", noteId: "item:draft", label: "Body", hideLeadingH1: false, claimKeys: [] });
let inputs = 0;
let keys: string[] = [];

type Editor = ReturnType<typeof RichEditor>;
const target = document.getElementById("editor") as HTMLElement;
let editor: Editor | null = null;

function mountEditor(): Editor {
  return mount(RichEditor, {
    target,
    props: {
      get value() {
        return shown.value;
      },
      set value(text: string) {
        shown.value = text;
      },
      get noteId() {
        return shown.noteId;
      },
      get label() {
        return shown.label;
      },
      get hideLeadingH1() {
        return shown.hideLeadingH1;
      },
      oninput: () => void inputs++,
      onkeydown: (event: KeyboardEvent) => {
        keys.push(event.key);
        return shown.claimKeys.includes(event.key);
      },
    },
  });
}

editor = mountEditor();

function editorView(): EditorView {
  const host = target.querySelector(".surface") as HTMLElement;
  return EditorView.findFromDOM(host.shadowRoot!.querySelector(".cm-editor") as HTMLElement)!;
}

function view(): { doc: string; anchor: number; head: number; focused: boolean } {
  const found = editorView();
  const main = found.state.selection.main;
  return { doc: found.state.doc.toString(), anchor: main.anchor, head: main.head, focused: found.hasFocus };
}

const door: EditorDoor = Object.freeze({
  show(next: Partial<Shown>) {
    flushSync(() => Object.assign(shown, next));
  },
  open(text: string, hideLeadingH1 = false) {
    if (editor) unmount(editor);
    flushSync(() => Object.assign(shown, { value: text, hideLeadingH1 }));
    editor = mountEditor();
    flushSync();
  },
  snapshot(): EditorSnapshot {
    const v = view();
    const snap = { ...v, value: shown.value, inputs, keys };
    keys = [];
    return snap;
  },
  select(anchor: number, head?: number) {
    editor?.select(anchor, head);
  },
  focus() {
    editor?.focus();
  },
  theme(name: "light" | "dark") {
    document.documentElement.dataset["theme"] = name;
  },
  parse() {
    const found = editorView();
    return { running: syntaxParserRunning(found), reach: syntaxTree(found.state).length };
  },
  page(title: string) {
    const id = app.state.lookupRef(`page:${title}`) ?? app.state.lookupRef(`person:${title}`);
    const rec = id === undefined ? undefined : app.state.get(id);
    return rec ? { id: rec.id, type: rec.type } : null;
  },
});

Object.defineProperty(window, "__ZELNO_EDITOR__", { value: door, enumerable: false });
