// Tab bars over side-by-side panes, driven by the workspace's pure layout operations so that
// drags, closes and pins really change the tabs. `?theme=dark` shows the dark theme.
// Built into the browser tests' build only, never into dist/.
import "../../../../web/assets/theme.css";
import "../../../../web/assets/controls.css";
import { mount } from "svelte";
import { installEscape } from "../../../../web/frame/layers/escape-key";
import ToastHost from "../../../../web/frame/ToastHost.svelte";
import type { TabsDoor } from "./door";
import { layoutNow, tabsPage } from "./page-state.svelte";
import TabsPage from "./TabsPage.svelte";

if (new URLSearchParams(location.search).get("theme") === "dark") document.documentElement.dataset["theme"] = "dark";
installEscape();

const root = document.getElementById("app")!;
mount(TabsPage, { target: root });
mount(ToastHost, { target: document.body });

const door: TabsDoor = {
  load(layout, titles = {}, pins = []) {
    tabsPage.layout = structuredClone(layout);
    tabsPage.titles = { ...tabsPage.titles, ...titles };
    tabsPage.pins = [...pins];
  },
  layout: layoutNow,
  pins: () => [...tabsPage.pins],
  calls: () => [...tabsPage.calls],
  failWindow(fail) {
    tabsPage.failWindow = fail;
  },
};
Object.defineProperty(window, "__TABS__", { value: door });
