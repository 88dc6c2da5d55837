import "../assets/fonts.css";
import "../assets/theme.css";
import "../assets/controls.css";
import "../assets/chrome.css";
import { mount } from "svelte";
import AppRoot from "./AppRoot.svelte";
import { blockReloadKeys, installEscape, installShortcuts } from "../frame";
import { startUp } from "./startup";

startUp();
installEscape();
installShortcuts();
blockReloadKeys();

const target = document.getElementById("app");
if (target) mount(AppRoot, { target });
