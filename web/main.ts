import "./assets/fonts.css";
import "./assets/theme.css";
import "./assets/chrome.css";
import { mount } from "svelte";
import AppShell from "./frame/AppShell.svelte";

const target = document.getElementById("app");
if (target) mount(AppShell, { target });
