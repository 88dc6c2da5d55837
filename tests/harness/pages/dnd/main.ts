// Drag and drop on a page of its own, for browser tests, the bench and screenshots: two lists
// of notes in a small vault behind a working dispatch, targets running real ops, a refused and
// a dimmed target, a read-only note and a sheet-like layer. With `?rows=<n>` the first list
// holds n notes. A plan block resizes through a drag-start hook. Built into the browser tests' build only, never into dist/.
import "../../../../web/assets/theme.css";
import "../../../../web/assets/controls.css";
import { mount } from "svelte";
import { createLocalBackend, displayTitle, registerCoreOps } from "../../../../web/core/index";
import { app } from "../../../../web/frame/app-store.svelte";
import { dispatch, installDispatch } from "../../../../web/frame/dispatch";
import DragLayer from "../../../../web/frame/dnd/DragLayer.svelte";
import { drag } from "../../../../web/frame/dnd/drag-state.svelte";
import { installEscape } from "../../../../web/frame/layers/escape-key";
import { installPrefs, setPref } from "../../../../web/frame/prefs/pref-store.svelte";
import ToastHost from "../../../../web/frame/ToastHost.svelte";
import DndPage from "./DndPage.svelte";
import type { DndDoor } from "./door";
import { registerPageHooks } from "./hooks";
import { page } from "./page-state.svelte";
import { registerPageTargets } from "./targets";
import { dndVault } from "./vault";

const costs: number[] = [];
// Times every animation frame callback with the effects, style and layout it leaves behind.
const nextFrame = window.requestAnimationFrame.bind(window);
window.requestAnimationFrame = (callback) =>
  nextFrame((time) => {
    const start = performance.now();
    callback(time);
    queueMicrotask(() => {
      void document.body.offsetHeight;
      costs.push(performance.now() - start);
    });
  });

const rows = new URLSearchParams(location.search).get("rows");
registerCoreOps();
registerPageTargets();
registerPageHooks();
const backend = createLocalBackend({ document: dndVault(rows === null ? undefined : Number(rows)), persist: async () => undefined });
app.state = backend.init().state;
installDispatch(backend);
installPrefs({ theme: "light", "dnd.touch": false });
installEscape();

for (const weight of ["400", "500", "600"]) {
  document.fonts.add(new FontFace("Inter", `url(/fonts/inter-latin-${weight}-normal.woff2)`, { weight }));
}

mount(DndPage, { target: document.getElementById("app")! });
mount(DragLayer, { target: document.body });
mount(ToastHost, { target: document.body });

const door: DndDoor = {
  order: (list) => page.order(list),
  title: (id) => {
    const rec = app.state.get(id);
    return rec ? displayTitle(rec) : null;
  },
  clicks: () => [...page.clicks],
  longs: () => [...page.longs],
  drag: () => ({
    phase: drag.phase,
    ids: [...drag.ids],
    what: drag.what,
    label: drag.label,
    refused: drag.refused,
    target: drag.target,
    location: drag.location ? { ...drag.location } : null,
    line: drag.line ? { ...drag.line } : null,
    meta: drag.meta,
  }),
  block: () => ({ height: page.blockHeight, resizes: [...page.resizes] }),
  select: (ids) => {
    page.selected = new Set(ids);
  },
  async remove(id) {
    await dispatch("delete", { id }, { quiet: true });
  },
  hideTrash: () => {
    page.trash = false;
  },
  setTouch: (on) => setPref("dnd.touch", on),
  sheetOpen: () => page.sheet,
  theme(name) {
    document.documentElement.dataset["theme"] = name;
  },
  frameCosts: () => [...costs],
};
Object.defineProperty(window, "__DND__", { value: door });
