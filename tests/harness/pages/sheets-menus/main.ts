// The sheet and menu hosts over a router of this page's own, with a few registered sheets:
// "draft" (a field that marks the sheet dirty), "plain", "slow" (its code arrives when the
// test says) and "broken" (its code never arrives). Built into the browser tests' build only.
import "../../../../web/assets/fonts.css";
import "../../../../web/assets/theme.css";
import "../../../../web/assets/controls.css";
import { flushSync, mount } from "svelte";
import { app } from "../../../../web/frame/app-store.svelte";
import { installEscape } from "../../../../web/frame/layers/escape-key";
import { installPrefs } from "../../../../web/frame/prefs/pref-store.svelte";
import { reloadChecks } from "../../../../web/frame/recovery/reload-checks";
import { ui } from "../../../../web/frame/registry/registry";
import { installRouter } from "../../../../web/frame/routes/page-router";
import { createRouter } from "../../../../web/frame/routes/router.svelte";
import { openMenu } from "../../../../web/overlays/menus/menu-state.svelte";
import { closeSheet, openSheet } from "../../../../web/overlays/sheets/sheet-state.svelte";
import type { SheetsMenusDoor } from "./door";
import { ran } from "./log";
import { manyItems } from "./many-items";
import Page from "./Page.svelte";

installPrefs({ theme: "light" });
app.width = window.innerWidth;
window.addEventListener("resize", () => (app.width = window.innerWidth));

const router = createRouter(window);
router.start();
installRouter(router);
installEscape();

let finishSlow: () => void = () => undefined;
const slow = new Promise<void>((done) => (finishSlow = done));

ui.sheet("draft", () => import("./DraftSheet.svelte"));
ui.sheet("plain", () => import("./PlainSheet.svelte"));
ui.sheet("slow", () => slow.then(() => import("./PlainSheet.svelte")));
ui.sheet("broken", () => Promise.reject(new Error("Failed to fetch dynamically imported module")));

mount(Page, { target: document.getElementById("app")! });

const door: SheetsMenusDoor = {
  log: () => [...ran],
  openSheet: (kind, args) => openSheet(kind, args),
  closeSheet,
  finishSlow: () => finishSlow(),
  chunkFailed: () => app.chunkFailed,
  reloadSafe: () => reloadChecks().every((check) => check()),
  setOnline(online) {
    app.status = { ...app.status, online };
  },
  theme(name) {
    document.documentElement.dataset["theme"] = name;
  },
  bigMenu(count) {
    const anchor = [...document.querySelectorAll("button")].find((button) => button.textContent?.trim() === "Move to");
    openMenu({ anchor: anchor ?? null, items: manyItems(count, (i) => ran.push(`many:${i}`)), search: "Find…", label: "Many" });
    flushSync();
  },
  search(query) {
    const field = document.querySelector<HTMLInputElement>(".menu-panel input");
    if (!field) throw new Error("no menu with a search field is open");
    const start = performance.now();
    field.value = query;
    field.dispatchEvent(new Event("input", { bubbles: true }));
    flushSync();
    void document.body.offsetHeight;
    return performance.now() - start;
  },
};
Object.defineProperty(window, "__SHEETS_MENUS__", { value: door });
