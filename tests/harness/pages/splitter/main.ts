// Two panes with their splitters over a fake vault's preferences: a tree before the middle and
// a terminal after it. With `?toggle` the terminal's splitter has a custom Enter toggle.
// Built into the browser tests' build only, never into dist/.
import "../../../../web/assets/theme.css";
import "../../../../web/assets/controls.css";
import { mount } from "svelte";
import type { Prefs } from "../../../../web/core/index";
import { app } from "../../../../web/frame/app-store.svelte";
import { installPrefs } from "../../../../web/frame/prefs/pref-store.svelte";
import { createPrefsWriter } from "../../../../web/frame/prefs/prefs-writer";
import type { SplitterDoor } from "./door";
import SplitterPage from "./SplitterPage.svelte";

let stored: Prefs = { recent: ["item:a"] };
let saves = 0;
const writer = createPrefsWriter(
  {
    prefs: () => structuredClone(stored),
    async savePrefs(next) {
      saves += 1;
      stored = structuredClone(next);
    },
  },
  (message) => console.error(message),
);
const install = () => installPrefs({ theme: "light", ...structuredClone(stored) }, writer.change);
install();

app.width = window.innerWidth;
window.addEventListener("resize", () => (app.width = window.innerWidth));

const toggle = new URLSearchParams(location.search).has("toggle");
const page = mount(SplitterPage, { target: document.getElementById("app")!, props: { toggle } });

const door: SplitterDoor = {
  stored: () => structuredClone(stored),
  saves: () => saves,
  flush: () => writer.flush(),
  reinstall(next) {
    stored = structuredClone(next);
    install();
  },
  toggles: () => page.toggles(),
};
Object.defineProperty(window, "__SPLITTER__", { value: door });
