// What the workspace pages' test page lets browser tests and the bench reach, as
// `window.__WORKSPACE_PAGES__`.
import type { PaneView } from "../../../../web/workspace/pane/breadcrumb";
import type { DetailsTab } from "../../../../web/workspace/details/details";

export type PagesView = "nav" | "new-tab" | "all-notes" | "details";

export interface PagesSettings {
  view: PagesView;
  /** The navigation bar's pane, label, buttons and the place its path shows. */
  pane: 1 | 2 | 3;
  label: string;
  canBack: boolean;
  canForward: boolean;
  place: PaneView;
  /** Folder crumbs report a click instead of only linking. */
  crumbClicks: boolean;
  /** A New tab's notes shown in other panes, its creating flag and its error. */
  exclude: string[];
  creating: boolean;
  error: string | null;
  /** The note the details sidebar is for, its tab, and whether it is open. */
  note: string;
  tab: DetailsTab;
  sidebar: boolean;
}

/** A callback a component made: back, forward, crumb, action, create, open, close. */
export interface Call {
  name: string;
  arg?: string | null;
}

export interface PagesDoor {
  /** Changes what the page shows; the DOM is updated when this returns. */
  set(next: Partial<PagesSettings>): void;
  calls(): Call[];
  /** Runs an op as the app would; true when it was done. */
  run(op: string, args: Record<string, unknown>): Promise<boolean>;
  archived(id: string): boolean | null;
  /** Focuses the details sidebar's selected tab through its `focus()`. */
  focusDetails(): void;
  theme(name: "light" | "dark"): void;
  /**
   * Types `text` into the New tab's search field letter by letter, a frame apart; per letter, the
   * main thread's time from the input event to the list updated and laid out, in ms.
   */
  keystrokes(text: string): Promise<number[]>;
  /** Per prefix of `text`, the ms the list's search alone takes, as a mean of many runs. */
  searchTimes(text: string): number[];
  /** The ms of the first search in a new vault state, which orders the notes again. */
  freshSearch(): number;
  /** How many notes the vault holds. */
  noteCount(): number;
}

export type PagesWindow = Window & { __WORKSPACE_PAGES__: PagesDoor };
