// The confirmation, banner, segmented control, section label and load-failure notice on one
// page, with this page's own recovery rounds. Built into the browser tests' build only.
import "../../../../web/assets/fonts.css";
import "../../../../web/assets/theme.css";
import "../../../../web/assets/controls.css";
import { mount } from "svelte";
import { installEscape } from "../../../../web/frame/layers/escape-key";
import { installRecovery } from "../../../../web/frame/recovery/install-recovery.svelte";
import { addReloadCheck } from "../../../../web/frame/recovery/reload-checks";
import type { GuardOutcome } from "../../../../web/frame/recovery/reload-guard";
import { pushBanner } from "../../../../web/overlays/banners/banners.svelte";
import type { OverlayBasicsDoor } from "./door";
import { answers, log, page } from "./log.svelte";
import { ask } from "./ask";
import Page from "./Page.svelte";

const loads = Number(sessionStorage.getItem("overlay-basics-loads") ?? "0") + 1;
sessionStorage.setItem("overlay-basics-loads", String(loads));

installEscape();
const outcomes: GuardOutcome[] = [];
installRecovery({ report: (outcome) => outcomes.push(outcome) });
addReloadCheck(() => !page.sheetOpen);

mount(Page, { target: document.getElementById("app")! });

const door: OverlayBasicsDoor = {
  arm(request) {
    page.armed = request;
  },
  ask,
  answers: () => [...answers],
  dropConfirmHost() {
    page.confirmHost = false;
  },
  banner({ actions = [], ...request }) {
    return pushBanner({ ...request, actions: actions.map((label) => ({ label, run: () => log.push(`${request.title}: ${label}`) })) });
  },
  log: () => [...log],
  setSheetOpen(open) {
    page.sheetOpen = open;
  },
  outcomes: () => [...outcomes],
  loads: () => loads,
  theme(name) {
    document.documentElement.dataset["theme"] = name;
  },
};
Object.defineProperty(window, "__OVERLAY_BASICS__", { value: door });
