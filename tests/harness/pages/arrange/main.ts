// Drag to arrange on a page of its own, for browser tests, the bench and screenshots: a file
// tree and a folder page's list over a small vault behind a working dispatch. With
// `?rows=<n>` a folder of n notes makes the tree long. Built into the browser tests' build
// only, never into dist/.
import "../../../../web/assets/theme.css";
import "../../../../web/assets/controls.css";
import { mount } from "svelte";
import { createLocalBackend, placementOf, registerCoreOps, treeOrder } from "../../../../web/core/index";
import { app } from "../../../../web/frame/app-store.svelte";
import { installDispatch } from "../../../../web/frame/dispatch";
import DragLayer from "../../../../web/frame/dnd/DragLayer.svelte";
import { drag } from "../../../../web/frame/dnd/drag-state.svelte";
import { installEscape } from "../../../../web/frame/layers/escape-key";
import { installPrefs } from "../../../../web/frame/prefs/pref-store.svelte";
import ToastHost from "../../../../web/frame/ToastHost.svelte";
import { registerArrangeTarget } from "../../../../web/workspace/arrange/arrange-target";
import ArrangePage from "./ArrangePage.svelte";
import type { ArrangeDoor } from "./door";
import { page } from "./page-state.svelte";
import { arrangeVault } from "./vault";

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
registerArrangeTarget();
const backend = createLocalBackend({ document: arrangeVault(rows === null ? undefined : Number(rows)), persist: async () => undefined });
app.state = backend.init().state;
installDispatch(backend);
installPrefs({ theme: "light" });
installEscape();

for (const weight of ["400", "500", "600"]) {
  document.fonts.add(new FontFace("Inter", `url(/fonts/inter-latin-${weight}-normal.woff2)`, { weight }));
}

mount(ArrangePage, { target: document.getElementById("app")! });
mount(DragLayer, { target: document.body });
mount(ToastHost, { target: document.body });

const door: ArrangeDoor = {
  order: (folder) => treeOrder(app.state, folder).map((rec) => rec.id),
  parent: (id) => {
    const rec = app.state.get(id);
    const parent = rec?.type === "folder" ? rec["parent"] : placementOf(rec);
    return typeof parent === "string" ? parent : null;
  },
  drag: () => ({
    phase: drag.phase,
    label: drag.label,
    refused: drag.refused,
    location: drag.location ? { ...drag.location } : null,
    line: drag.line ? { ...drag.line } : null,
  }),
  clicks: () => [...page.clicks],
  expanded: (folder) => page.isOpen(folder),
  setEnabled: (on) => {
    page.enabled = on;
  },
  theme(name) {
    document.documentElement.dataset["theme"] = name;
  },
  frameCosts: () => [...costs],
};
Object.defineProperty(window, "__ARRANGE__", { value: door });
