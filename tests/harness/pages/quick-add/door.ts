// What the quick-add test page lets browser tests reach, as `window.__QUICK_ADD__`.
import type { VaultRecord } from "../../../../web/core/index";

export interface QuickAddDoor {
  /** Records made since the page opened. */
  created(): VaultRecord[];
  /** The ids the line's `onadded` received. */
  added(): string[];
  theme(name: "light" | "dark"): void;
}

export type QuickAddWindow = Window & { __QUICK_ADD__: QuickAddDoor };
