// The picker host on a page of its own, for browser tests and screenshots: a small vault behind a
// working dispatch, a fixed clock (Saturday 14 March 2026, 10:00), and controls that open each
// kind of picker. With `?lazy` the host mounts only when a test says so, as when the app loads it
// on first use. Built into the browser tests' build only, never into dist/.
import "../../../../web/assets/theme.css";
import "../../../../web/assets/controls.css";
import { mount } from "svelte";
import { createLocalBackend, registerCoreOps, setClockSource, type VaultRecord } from "../../../../web/core/index";
import { app } from "../../../../web/frame/app-store.svelte";
import { installDispatch } from "../../../../web/frame/dispatch";
import { installEscape } from "../../../../web/frame/layers/escape-key";
import { installPrefs } from "../../../../web/frame/prefs/pref-store.svelte";
import ToastHost from "../../../../web/frame/ToastHost.svelte";
import PickerHost from "../../../../web/overlays/pickers/PickerHost.svelte";
import type { PickerRequest } from "../../../../web/overlays/pickers/picker-request";
import { openPicker } from "../../../../web/overlays/pickers/picker-state.svelte";
import type { Picked, PickersDoor } from "./door";
import PickersPage from "./PickersPage.svelte";
import { pickersVault, RECENT } from "./vault";

setClockSource(() => Date.UTC(2026, 2, 14, 9, 0, 0));
registerCoreOps();
const backend = createLocalBackend({ document: pickersVault(), persist: async () => undefined });
app.state = backend.init().state;
app.now = "2026-03-14T10:00:00";
installDispatch(backend);
installPrefs({ theme: "light", recent: RECENT });
installEscape();

// The interface face from the app's own build, which the test server serves at /fonts/; added at
// run time so that the pages' build does not look for it.
for (const weight of ["400", "500", "600"]) {
  document.fonts.add(new FontFace("Inter", `url(/fonts/inter-latin-${weight}-normal.woff2)`, { weight }));
}

app.width = window.innerWidth;
window.addEventListener("resize", () => (app.width = window.innerWidth));

const picks: Picked[] = [];
const created: string[] = [];
let closes = 0;

function watched(request: PickerRequest): PickerRequest {
  const onclose = request.onclose;
  return {
    ...request,
    onclose() {
      closes += 1;
      onclose?.();
    },
  };
}

const record = (value: string | null, extra?: { selected: readonly string[] }) =>
  void picks.push(extra && extra.selected.length > 0 ? { value, selected: [...extra.selected] } : { value });

mount(PickersPage, {
  target: document.getElementById("app")!,
  props: { open: (request: PickerRequest) => openPicker(watched(request)), record, onselectcreate: (text: string) => void created.push(text) },
});
mount(ToastHost, { target: document.body });

let hosted = false;
function mountHost() {
  if (hosted) return;
  hosted = true;
  mount(PickerHost, { target: document.body });
}
if (!new URLSearchParams(location.search).has("lazy")) mountHost();

const door: PickersDoor = {
  open({ anchor, creatable, ...rest }) {
    const request = {
      ...rest,
      anchor: anchor ? document.querySelector(anchor) : null,
      onpick: record,
      oncreate: creatable ? (text: string) => void created.push(text) : undefined,
    } as unknown as PickerRequest;
    openPicker(watched(request));
  },
  picks: () => structuredClone(picks),
  created: () => [...created],
  closes: () => closes,
  record(title) {
    const rec = [...app.state.recs.values()].find((r: VaultRecord) => r.title === title);
    return rec ? { id: rec.id, type: rec.type, archived: rec.archived !== null } : null;
  },
  folder(id) {
    const rec = app.state.get(id);
    return rec ? { title: rec.title, parent: typeof rec["parent"] === "string" ? rec["parent"] : null } : null;
  },
  mountHost,
  theme(name) {
    document.documentElement.dataset["theme"] = name;
  },
};
Object.defineProperty(window, "__PICKERS__", { value: door });
