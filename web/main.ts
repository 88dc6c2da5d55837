import "./assets/fonts.css";
import "./assets/theme.css";
import "./assets/chrome.css";
import { mount } from "svelte";
import AppShell from "./frame/AppShell.svelte";
import { installShortcuts } from "./frame";

installShortcuts();

const target = document.getElementById("app");
if (target) mount(AppShell, { target });
