// The application rail alone, with the workspace's tools of today (New note, files and the
// sidebar button) and the utilities, over preferences of its own. `?theme=dark` starts dark.
// Built into the browser tests' build only, never into dist/.
import "../../../../web/assets/fonts.css";
import "../../../../web/assets/theme.css";
import "../../../../web/assets/controls.css";
import { mount } from "svelte";
import type { Prefs } from "../../../../web/core/index";
import { installEscape } from "../../../../web/frame/layers/escape-key";
import { installPrefs } from "../../../../web/frame/prefs/pref-store.svelte";
import MenuHost from "../../../../web/overlays/menus/MenuHost.svelte";
import { railTools } from "../../../../web/workspace/rail/rail-tools.svelte";
import type { RailDoor } from "./door";
import { railPage } from "./page-state.svelte";
import RailPage from "./RailPage.svelte";

railPage.dark = new URLSearchParams(location.search).get("theme") === "dark";
installEscape();

let stored: Prefs = {};
const install = () => installPrefs(structuredClone(stored), (next) => (stored = structuredClone(next)));
install();

let sidebarOpen = true;
const sidebar = () => ({
  label: sidebarOpen ? "Hide sidebar" : "Show sidebar",
  hint: "Toggle navigation sidebar · Ctrl/⌘ \\",
  expanded: sidebarOpen,
  run() {
    railPage.runs.push("sidebar");
    sidebarOpen = !sidebarOpen;
    railTools.sidebar = sidebar();
  },
});
railTools.sidebar = sidebar();
railTools.workspace = [
  {
    id: "new-tab",
    label: "New note",
    icon: "plus",
    iconSize: 22,
    hint: "New note · Ctrl/⌘ N",
    keys: "Control+n Meta+n",
    run: () => void railPage.runs.push("new-tab"),
  },
  { id: "files", label: "Show files", icon: "folder", hint: "Hide files", pressed: true, expanded: true, run: () => void railPage.runs.push("files") },
];

mount(RailPage, { target: document.getElementById("app")! });
mount(MenuHost, { target: document.body });

const door: RailDoor = {
  stored: () => structuredClone(stored["notes.rail"]),
  store(value) {
    stored = { ...stored, "notes.rail": value };
    install();
  },
  runs: () => [...railPage.runs],
  busy(busy) {
    railPage.busy = busy;
  },
};
Object.defineProperty(window, "__RAIL__", { value: door });
