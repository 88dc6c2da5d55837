// The Files view over a small vault behind a working dispatch, with the menu, picker, confirm
// and toast hosts, on Saturday 14 March 2026. `?bench` gives the 20000-record bench vault with
// every folder open. Ctrl/Cmd+Z and Ctrl/Cmd+Shift+Z undo and redo as the workspace's keys do.
// Built into the browser tests' build only, never into dist/.
import "../../../../web/assets/fonts.css";
import "../../../../web/assets/theme.css";
import "../../../../web/assets/controls.css";
import { flushSync, mount } from "svelte";
import { applyChanges, createLocalBackend, newId, registerCoreOps, setClockSource, type VaultDocument } from "../../../../web/core/index";
import { app } from "../../../../web/frame/app-store.svelte";
import { dispatch, installDispatch, redo, setNavigator, undo } from "../../../../web/frame/dispatch";
import { installEscape } from "../../../../web/frame/layers/escape-key";
import { getPref, installPrefs, setPref } from "../../../../web/frame/prefs/pref-store.svelte";
import { createRouter } from "../../../../web/frame/routes/router.svelte";
import { toast } from "../../../../web/frame/toasts.svelte";
import ToastHost from "../../../../web/frame/ToastHost.svelte";
import ConfirmHost from "../../../../web/overlays/confirm/ConfirmHost.svelte";
import MenuHost from "../../../../web/overlays/menus/MenuHost.svelte";
import PickerHost from "../../../../web/overlays/pickers/PickerHost.svelte";
import { untitledTitle } from "../../../../web/workspace/note/note-titles";
import { NoteWorkspace, onNotesPage } from "../../../../web/workspace/workspace.svelte";
import type { FilesDoor } from "./door";
import FilesPage from "./FilesPage.svelte";
import { filesVault } from "./vault";

const params = new URLSearchParams(location.search);
const bench = params.has("bench");

async function vault(): Promise<VaultDocument> {
  if (!bench) return filesVault();
  const { generateVault } = await import("../../../../bench/generate-vault");
  return generateVault(1);
}

if (params.get("theme") === "dark") document.documentElement.dataset["theme"] = "dark";
setClockSource(() => Date.UTC(2026, 2, 14, 9, 0, 0));
registerCoreOps();
const backend = createLocalBackend({ document: await vault(), persist: async () => undefined });
app.state = backend.init().state;
app.now = "2026-03-14T10:00:00";
installDispatch(backend);
installEscape();

const everyFolderOpen = () =>
  Object.fromEntries(app.state.recordsOfType("folder").filter((rec) => rec["tree"] === "notes").map((rec) => [`notes.${rec.id}`, true]));
installPrefs(bench ? { trees: everyFolderOpen() } : {}, () => undefined);

if (!location.hash.startsWith("#/notes")) history.replaceState(null, "", "#/notes");
const router = createRouter(window);
router.start();
setNavigator({ open: (hash) => router.go(hash), current: () => router.state.hash });

const ws = new NoteWorkspace({
  router,
  state: () => app.state,
  flush: async () => undefined,
  untitled: () => untitledTitle(app.state),
  async createNote({ title, folder }) {
    const id = `note:${newId()}`;
    const done = await dispatch("page.create", { id, type: "note", title, folder: folder ?? "folder:notes-inbox" }, { quiet: true });
    return done ? id : null;
  },
  readPinned: () => [],
  writePinned: () => undefined,
  announce: () => undefined,
  toast: (message) => toast(message, { tone: "error" }),
  sidebar: {
    pref: (key) => getPref(key),
    setPref: (key, value) => setPref(key, value),
    onNotesPage: () => onNotesPage(router),
    goNotes: () => router.go("#/notes"),
    closeSettings: () => undefined,
    phone: () => false,
  },
});

const shown = $state({ files: true });
mount(FilesPage, { target: document.getElementById("app")!, props: { ws, shown } });
mount(MenuHost, { target: document.body });
mount(PickerHost, { target: document.body });
mount(ConfirmHost, { target: document.body });
mount(ToastHost, { target: document.body });

window.addEventListener("keydown", (event) => {
  if (event.defaultPrevented || !(event.ctrlKey || event.metaKey) || event.altKey || event.key.toLowerCase() !== "z") return;
  event.preventDefault();
  void (event.shiftKey ? redo() : undo());
});

/** Resolves once the frame after the current one is painted. */
function painted(): Promise<number> {
  return new Promise((done) =>
    requestAnimationFrame(() => {
      const channel = new MessageChannel();
      channel.port1.onmessage = () => done(performance.now());
      channel.port2.postMessage(null);
    }),
  );
}

const door: FilesDoor = Object.freeze({
  async run(op: string, args: Record<string, unknown>) {
    return (await dispatch(op, args, { quiet: true })) !== undefined;
  },
  title: (id: string) => {
    const rec = app.state.get(id);
    return rec ? (rec.title ?? "") : null;
  },
  parentOf(id: string) {
    const rec = app.state.get(id);
    if (!rec) return null;
    const body = rec["body"] as { folder?: string } | undefined;
    return (rec.type === "folder" ? (rec["parent"] as string | null) : body?.folder) ?? null;
  },
  pref: (key: string) => structuredClone(getPref(key)),
  setPref: (key: string, value: unknown) => flushSync(() => setPref(key, value)),
  hash: () => router.state.hash,
  selected: () => [...ws.sidebar.selection.ids],
  theme(name: "light" | "dark") {
    document.documentElement.dataset["theme"] = name;
  },
  setAllExpanded: (open: boolean) => flushSync(() => ws.sidebar.tree?.setAllExpanded(open)),
  revealCurrent: () => ws.sidebar.tree?.revealCurrent(),
  focusSearch: () => ws.sidebar.focusSearch("files"),
  async firstRenders(runs: number, fresh = false) {
    const times: number[] = [];
    for (let i = 0; i < runs; i++) {
      flushSync(() => (shown.files = false));
      if (fresh) app.state = applyChanges(app.state, [], app.state.rev + 1);
      await painted();
      const start = performance.now();
      flushSync(() => (shown.files = true));
      times.push((await painted()) - start);
    }
    return times;
  },
  rowCounts() {
    const drawn = document.querySelectorAll("[role=tree] [role=treeitem]").length;
    return { height: document.querySelector("[role=tree]")?.getBoundingClientRect().height ?? 0, drawn };
  },
});

Object.defineProperty(window, "__FILES__", { value: door, enumerable: false });
