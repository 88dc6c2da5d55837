// What the overlay basics test page lets browser tests reach.
import type { GuardOutcome } from "../../../../web/frame/recovery/reload-guard";
import type { BannerRequest } from "../../../../web/overlays/banners/banners.svelte";
import type { ConfirmRequest, ConfirmResult } from "../../../../web/overlays/confirm/confirm.svelte";

export type Answer = ConfirmResult | "pending";

export interface OverlayBasicsDoor {
  /** The request the "Ask" button sends next. */
  arm(request: ConfirmRequest): void;
  /** Sends a request from no button, as a screen would while another is open. */
  ask(request: ConfirmRequest): void;
  /** Every request's answer so far, in the order asked. */
  answers(): Answer[];
  /** Takes the confirmation host out of the page. */
  dropConfirmHost(): void;
  /** Pushes a banner whose actions write "<title>: <label>" to the log. */
  banner(request: Omit<BannerRequest, "actions"> & { actions?: string[] }): number;
  /** Banner actions and segment changes, in order. */
  log(): string[];
  /** Whether a sheet holds back a reload. */
  setSheetOpen(open: boolean): void;
  /** How each recovery round of this page life ended. */
  outcomes(): GuardOutcome[];
  /** How many times this tab has loaded the page. */
  loads(): number;
  theme(name: "light" | "dark"): void;
}

export type OverlayBasicsWindow = Window & { __OVERLAY_BASICS__: OverlayBasicsDoor };
