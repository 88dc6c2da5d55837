// The reading view on a page of its own, for browser tests and the render benchmark: the app's
// styles, a vault with one of each referenced record, and a working dispatch behind it.
import "../../../../web/assets/fonts.css";
import "../../../../web/assets/theme.css";
import "../../../../web/assets/controls.css";
import "./page.css";
import { flushSync, mount } from "svelte";
import { createLocalBackend, noteTitle, recordRoute, registerCoreOps, type VaultRecord } from "../../../../web/core/index";
import { app } from "../../../../web/frame/app-store.svelte";
import { installDispatch } from "../../../../web/frame/dispatch";
import { installEscape } from "../../../../web/frame/layers/escape-key";
import MenuHost from "../../../../web/overlays/menus/MenuHost.svelte";
import ReadingView from "../../../../web/editor/reading/ReadingView.svelte";
import { parseMarkdown } from "../../../../web/editor/markdown/block-parser";
import { renderBlocks } from "../../../../web/editor/reading/render";
import type { ReadingDoor, Shown } from "./door";
import { readingVault } from "./vault";

registerCoreOps();
const backend = createLocalBackend({ document: readingVault(), persist: async () => undefined });
app.state = backend.init().state;
installDispatch(backend);

const shown = $state<Shown>({ text: "", compact: false, readonly: false, toggles: true });
const toggled: number[] = [];
const ontoggle = (line: number) => void toggled.push(line);

// The menu host and the Escape listener, as the app has them.
installEscape();
mount(MenuHost, { target: document.body });

const target = document.getElementById("page") as HTMLElement;
mount(ReadingView, {
  target,
  props: {
    get text() {
      return shown.text;
    },
    get state() {
      return app.state;
    },
    get compact() {
      return shown.compact;
    },
    get readonly() {
      return shown.readonly;
    },
    get ontoggle() {
      return shown.toggles ? ontoggle : undefined;
    },
  },
});

const door: ReadingDoor = Object.freeze({
  show(next: Partial<Shown>) {
    flushSync(() => Object.assign(shown, next));
  },
  toggled: () => [...toggled],
  theme(name: "light" | "dark") {
    document.documentElement.dataset["theme"] = name;
  },
  measure(text: string) {
    const start = performance.now();
    const blocks = parseMarkdown(text);
    const parsed = performance.now();
    renderBlocks(blocks, { state: app.state, readonly: false, toggles: true });
    return { parse: parsed - start, build: performance.now() - parsed };
  },
  page(title: string) {
    const id = app.state.lookupRef(`page:${title}`);
    const rec: VaultRecord | undefined = id === undefined ? undefined : app.state.get(id);
    return rec ? { id: rec.id, type: rec.type, title: rec.type === "item" ? noteTitle(rec) : rec.title, route: recordRoute(rec) } : null;
  },
});

Object.defineProperty(window, "__ZELNO_READING__", { value: door, enumerable: false });
