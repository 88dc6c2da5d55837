import "../assets/fonts.css";
import "../assets/theme.css";
import "../assets/controls.css";
import "../assets/chrome.css";
import { mount } from "svelte";
import AppRoot from "./AppRoot.svelte";
import { installEscape } from "../frame/layers/escape-key";
import { installShortcuts } from "../frame/shortcuts/page";
import { blockReloadKeys } from "../frame/shortcuts/reload-keys";
import { loadWorkspace } from "./workspace-loader.svelte";

// First, so the workspace's chunk loads while the root paints and the vault opens.
void loadWorkspace();
installEscape();
installShortcuts();
blockReloadKeys();

const target = document.getElementById("app");
if (target) mount(AppRoot, { target });
