// The quick-add line over a fresh vault behind a working dispatch, on Saturday 14 March 2026 at
// 10:00. `?defaults` starts every line on today at Home; `?theme=dark` shows the dark theme.
// Built into the browser tests' build only, never into dist/.
import "../../../../web/assets/theme.css";
import "../../../../web/assets/controls.css";
import { mount } from "svelte";
import { createLocalBackend, registerCoreOps, setClockSource } from "../../../../web/core/index";
import { app } from "../../../../web/frame/app-store.svelte";
import { installDispatch } from "../../../../web/frame/dispatch";
import { installEscape } from "../../../../web/frame/layers/escape-key";
import type { QuickAddDoor } from "./door";
import Page from "./Page.svelte";
import { quickAddVault } from "./vault";

const query = new URLSearchParams(location.search);
if (query.get("theme") === "dark") document.documentElement.dataset["theme"] = "dark";

setClockSource(() => Date.UTC(2026, 2, 14, 9, 0, 0));
registerCoreOps();
const backend = createLocalBackend({ document: quickAddVault(), persist: async () => undefined });
app.state = backend.init().state;
const first = app.state;
app.now = "2026-03-14T10:00:00";
installDispatch(backend);
installEscape();

for (const weight of ["400", "500", "600"]) {
  document.fonts.add(new FontFace("Inter", `url(/fonts/inter-latin-${weight}-normal.woff2)`, { weight }));
}

const added: string[] = [];
const defaults = query.has("defaults") ? { day: "2026-03-14", context: "place:home" } : {};
mount(Page, { target: document.getElementById("app")!, props: { defaults, onadded: (id: string) => added.push(id) } });

const door: QuickAddDoor = {
  created: () => [...app.state.recs.values()].filter((rec) => !first.get(rec.id)),
  added: () => [...added],
  theme(name) {
    document.documentElement.dataset["theme"] = name;
  },
};
Object.defineProperty(window, "__QUICK_ADD__", { value: door, enumerable: false });
