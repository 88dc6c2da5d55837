// The folder page over a small vault behind a working dispatch and a real router, on Saturday
// 14 March 2026. `?theme=dark` shows the dark theme. Built into the browser tests' build only,
// never into dist/.
import "../../../../web/assets/theme.css";
import "../../../../web/assets/controls.css";
import { mount } from "svelte";
import { createLocalBackend, folderName, isFolder, newId, pageTitle, placementOf, registerCoreOps, setClockSource, treeOrder } from "../../../../web/core/index";
import { app } from "../../../../web/frame/app-store.svelte";
import { dispatch, installDispatch, setNavigator } from "../../../../web/frame/dispatch";
import { installEscape } from "../../../../web/frame/layers/escape-key";
import { createRouter } from "../../../../web/frame/routes/router.svelte";
import { installShortcuts } from "../../../../web/frame/shortcuts/page";
import { toast } from "../../../../web/frame/toasts.svelte";
import { openEntryMenu } from "../../../../web/workspace/entries/entry-actions";
import { NoteWorkspace } from "../../../../web/workspace/workspace.svelte";
import type { FolderDoor } from "./door";
import Page from "./Page.svelte";
import { folderVault } from "./vault";

if (new URLSearchParams(location.search).get("theme") === "dark") document.documentElement.dataset["theme"] = "dark";

setClockSource(() => Date.UTC(2026, 2, 14, 9, 0, 0));
registerCoreOps();
const backend = createLocalBackend({ document: folderVault(), persist: async () => undefined });
app.state = backend.init().state;
app.now = "2026-03-14T10:00:00";
installDispatch(backend);
installEscape();
installShortcuts();

const router = createRouter(window);
router.start();
setNavigator({ open: (hash) => router.go(hash), current: () => router.state.hash });

const ws = new NoteWorkspace({
  router,
  state: () => app.state,
  flush: async () => undefined,
  untitled: () => "Untitled",
  async createNote({ title, folder }) {
    const id = `note:${newId()}`;
    const done = await dispatch("page.create", { id, type: "note", title, ...(folder ? { folder } : {}) }, { quiet: true });
    return done ? id : null;
  },
  readPinned: () => [],
  writePinned: () => undefined,
  announce: () => undefined,
  toast: (message) => toast(message, { tone: "error" }),
});

mount(Page, { target: document.getElementById("app")!, props: { ws } });

const door: FolderDoor = {
  order: (folderId) => treeOrder(app.state, folderId).map((rec) => rec.id),
  parentOf(id) {
    const rec = app.state.get(id);
    if (!rec) return null;
    const parent = isFolder(rec) ? rec["parent"] : placementOf(rec);
    return typeof parent === "string" ? parent : null;
  },
  title(id) {
    const rec = app.state.get(id);
    return rec ? (isFolder(rec) ? folderName(rec) : pageTitle(rec)) : null;
  },
  archived(id) {
    const rec = app.state.get(id);
    return rec ? rec.archived !== null : null;
  },
  hash: () => router.state.hash,
  theme(name) {
    document.documentElement.dataset["theme"] = name;
  },
  filesMenu(id) {
    openEntryMenu(ws, id, { x: 40, y: 40 }, { sort: "manual", list: "files" });
  },
};
Object.defineProperty(window, "__FOLDER_PAGE__", { value: door, enumerable: false });
