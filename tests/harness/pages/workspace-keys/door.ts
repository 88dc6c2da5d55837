// What the workspace keys' test page lets browser tests reach, as `window.__WORKSPACE_KEYS__`.
import type { WorkspaceShortcutId } from "../../../../web/workspace/shortcuts";

export type PagePart = "folders" | "details" | "pane-3" | "settings";

export interface WorkspaceKeysDoor {
  /**
   * What happened, in order: the id of each page action run, "through:<key>" for a key that
   * reached the document unstopped, "format:<id>" for formatting sent to the editor and
   * "leave-settings" for Escape leaving the settings page.
   */
  log(): string[];
  clearLog(): void;
  /** The action of this id says it does not apply. */
  refuse(id: WorkspaceShortcutId): void;
  /** Shows or hides a part of the page. */
  show(part: PagePart, shown: boolean): void;
  /** Makes a part inert, or the whole app area when no part is given. */
  inert(inert: boolean, part?: PagePart): void;
  /** Opens a menu under the pane 1 "New tab" button. */
  openMenu(): void;
  /** The region holding focus and the focused element's name, as "region:name". */
  focused(): string;
  theme(name: "light" | "dark"): void;
}

export type WorkspaceKeysWindow = Window & { __WORKSPACE_KEYS__: WorkspaceKeysDoor };
