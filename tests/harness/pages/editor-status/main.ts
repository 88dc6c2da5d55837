// The note status bar and the keyboard-shortcut dialog on a page of their own, with a text area
// standing in for the note editor. Built into the browser tests' build only.
import "../../../../web/assets/fonts.css";
import "../../../../web/assets/theme.css";
import "../../../../web/assets/controls.css";
import { flushSync, mount } from "svelte";
import { installEscape } from "../../../../web/frame/layers/escape-key";
import { installShortcuts } from "../../../../web/frame/shortcuts/page";
import { installShortcutsHelp } from "../../../../web/editor/shortcuts/shortcuts-help.svelte";
import type { EditorStatusDoor } from "./door";
import Page from "./Page.svelte";
import { formats, page } from "./state.svelte";

installEscape();
installShortcuts();
installShortcutsHelp();
mount(Page, { target: document.getElementById("app")! });

const door: EditorStatusDoor = Object.freeze({
  setText(text: string) {
    flushSync(() => (page.text = text));
  },
  setNote(id: string) {
    flushSync(() => (page.noteId = id));
  },
  setEditor(present: boolean) {
    flushSync(() => (page.editor = present));
  },
  formats: () => [...formats],
  theme(name: "light" | "dark") {
    document.documentElement.dataset["theme"] = name;
  },
});

Object.defineProperty(window, "__ZELNO_EDITOR_STATUS__", { value: door, enumerable: false });
