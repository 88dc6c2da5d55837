// The navigation bar, the New tab page, the All notes list and the details sidebar, one at a
// time (`?view=`), over a small vault behind a working dispatch, on Saturday 14 March 2026. With
// `?bench` the vault is the 20000-record bench vault, with `?empty` a new vault without notes. Built into the browser tests' build only,
// never into dist/.
import "../../../../web/assets/theme.css";
import "../../../../web/assets/controls.css";
import { flushSync, mount } from "svelte";
import { applyChanges, createLocalBackend, defaultDocument, registerCoreOps, setClockSource, type VaultDocument } from "../../../../web/core/index";
import { app } from "../../../../web/frame/app-store.svelte";
import { dispatch, installDispatch } from "../../../../web/frame/dispatch";
import { installEscape } from "../../../../web/frame/layers/escape-key";
import ToastHost from "../../../../web/frame/ToastHost.svelte";
import { allNotes } from "../../../../web/workspace/library/all-notes";
import { newTabNotes } from "../../../../web/workspace/new-tab/new-tab-notes";
import type { Call, PagesDoor, PagesSettings, PagesView } from "./door";
import Page from "./Page.svelte";
import { pagesVault } from "./vault";

const params = new URLSearchParams(location.search);

async function vault(): Promise<VaultDocument> {
  if (params.has("empty")) return defaultDocument();
  if (!params.has("bench")) return pagesVault();
  const { generateVault } = await import("../../../../bench/generate-vault");
  return generateVault(1);
}

setClockSource(() => Date.UTC(2026, 2, 14, 9, 0, 0));
registerCoreOps();
const backend = createLocalBackend({ document: await vault(), persist: async () => undefined });
app.state = backend.init().state;
app.now = "2026-03-14T10:00:00";
installDispatch(backend);
installEscape();

const settings = $state<PagesSettings>({
  view: (params.get("view") as PagesView | null) ?? "new-tab",
  pane: 1,
  label: "Note",
  canBack: true,
  canForward: false,
  place: { kind: "note", id: "item:garden-plan" },
  crumbClicks: false,
  exclude: [],
  creating: false,
  error: null,
  note: "item:review",
  tab: "details",
  sidebar: true,
});
const calls: Call[] = [];

const page = mount(Page, { target: document.getElementById("app") as HTMLElement, props: { settings, record: (call: Call) => void calls.push(call) } });
mount(ToastHost, { target: document.body });

const searchField = () => document.querySelector<HTMLInputElement>(".new-tab input[type=search]");
const nextFrame = () => new Promise<void>((done) => requestAnimationFrame(() => done()));

function typeInto(field: HTMLInputElement, value: string) {
  field.value = value;
  field.dispatchEvent(new Event("input", { bubbles: true }));
}

const door: PagesDoor = Object.freeze({
  set(next: Partial<PagesSettings>) {
    flushSync(() => Object.assign(settings, next));
  },
  calls: () => structuredClone(calls),
  async run(op: string, args: Record<string, unknown>) {
    return (await dispatch(op, args, { quiet: true })) !== undefined;
  },
  archived(id: string) {
    const rec = app.state.get(id);
    return rec ? rec.archived !== null : null;
  },
  focusDetails: () => page.focusDetails(),
  theme(name: "light" | "dark") {
    document.documentElement.dataset["theme"] = name;
  },
  async keystrokes(text: string) {
    const field = searchField();
    if (!field) throw new Error("no New tab search field");
    flushSync(() => typeInto(field, ""));
    await nextFrame();
    const times: number[] = [];
    for (let i = 1; i <= text.length; i++) {
      const start = performance.now();
      typeInto(field, text.slice(0, i));
      flushSync();
      field.closest(".new-tab")?.getBoundingClientRect();
      times.push(performance.now() - start);
      await nextFrame();
    }
    return times;
  },
  searchTimes(text: string) {
    const exclude = new Set(settings.exclude);
    const times: number[] = [];
    // The page's clock is coarse, so each search is timed as the mean of many.
    const repeat = 50;
    for (let i = 1; i <= text.length; i++) {
      const start = performance.now();
      for (let n = 0; n < repeat; n++) newTabNotes(app.state, text.slice(0, i), exclude);
      times.push((performance.now() - start) / repeat);
    }
    return times;
  },
  freshSearch() {
    const fresh = applyChanges(app.state, [], app.state.rev + 1);
    const start = performance.now();
    newTabNotes(fresh, "", new Set());
    return performance.now() - start;
  },
  noteCount: () => allNotes(app.state).active.length,
});

Object.defineProperty(window, "__WORKSPACE_PAGES__", { value: door, enumerable: false });
