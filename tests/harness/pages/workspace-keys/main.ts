// The workspace's keys over stand-in regions, each page action logging its id. Built into the
// browser tests' build only.
import "../../../../web/assets/fonts.css";
import "../../../../web/assets/theme.css";
import "../../../../web/assets/controls.css";
import { flushSync, mount } from "svelte";
import { installShortcutsHelp } from "../../../../web/editor/shortcuts/shortcuts-help.svelte";
import { installEscape } from "../../../../web/frame/layers/escape-key";
import { comboOfEvent } from "../../../../web/frame/shortcuts/combo";
import { installShortcuts } from "../../../../web/frame/shortcuts/page";
import { openMenu } from "../../../../web/overlays/menus/menu-state.svelte";
import { installWorkspaceKeys, type WorkspaceAction } from "../../../../web/workspace/keys/workspace-keys";
import { workspaceOverlays } from "../../../../web/workspace/keys/overlays";
import type { WorkspaceShortcutId } from "../../../../web/workspace/shortcuts";
import type { WorkspaceKeysDoor } from "./door";
import Page from "./Page.svelte";
import { log, page } from "./state.svelte";

// As the app's entry does.
installEscape();
installShortcuts();
installShortcutsHelp();

mount(Page, { target: document.getElementById("app")! });

// The page's own actions; help, the regions and the panes keep the built-in ones.
const LOGGED: WorkspaceShortcutId[] = [
  "settings", "search", "new-note", "new-tab", "close-tab", "next-tab", "previous-tab", "split",
  "focus-mode", "navigation", "details", "files", "recent", "bookmarks", "all-notes", "rename", "undo", "redo",
];
const refused = new Set<WorkspaceShortcutId>();
const actions = Object.fromEntries(
  LOGGED.map((id): [WorkspaceShortcutId, WorkspaceAction] => [
    id,
    () => {
      log.push(id);
      return !refused.has(id);
    },
  ]),
);

installWorkspaceKeys({
  actions,
  overlays: () => workspaceOverlays(),
  inert: () => page.inert.app === true,
  leaveSettings() {
    if (!page.shown.settings) return false;
    log.push("leave-settings");
    flushSync(() => (page.shown.settings = false));
    return true;
  },
});

// A key nobody stopped or handled reaches the window; a modifier alone is no key.
const MODIFIERS = new Set(["Control", "Shift", "Alt", "Meta"]);
window.addEventListener("keydown", (event) => {
  if (!event.defaultPrevented && !MODIFIERS.has(event.key)) log.push(`through:${comboOfEvent(event)}`);
});

function describe(el: Element | null): string {
  let inner = el;
  while (inner?.shadowRoot?.activeElement) inner = inner.shadowRoot.activeElement;
  const region = el?.closest("[data-name]")?.getAttribute("data-name") ?? "none";
  const name = inner?.getAttribute("aria-label") ?? inner?.textContent?.trim() ?? "";
  return `${region}:${name}`;
}

const door: WorkspaceKeysDoor = {
  log: () => [...log],
  clearLog: () => void log.splice(0),
  refuse: (id) => void refused.add(id),
  show(part, shown) {
    flushSync(() => (page.shown[part] = shown));
  },
  inert(inert, part) {
    flushSync(() => (page.inert[part ?? "app"] = inert));
  },
  openMenu() {
    const anchor = document.querySelector<HTMLElement>('section[data-tab-pane="1"] button[aria-label="New tab"]');
    openMenu({ anchor, label: "First pane actions", items: [{ label: "New note", run: () => log.push("menu:new-note") }] });
    flushSync();
  },
  focused: () => describe(document.activeElement),
  theme(name) {
    document.documentElement.dataset["theme"] = name;
  },
};
Object.defineProperty(window, "__WORKSPACE_KEYS__", { value: door, enumerable: false });
