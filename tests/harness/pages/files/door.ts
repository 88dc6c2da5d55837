// What the Files test page lets browser tests and the bench reach, as `window.__FILES__`.

export interface FilesDoor {
  /** Runs an op as the app would, quietly; true when it was done. */
  run(op: string, args: Record<string, unknown>): Promise<boolean>;
  /** The record's title, or null when it is gone. */
  title(id: string): string | null;
  /** Where a note or folder lives, or null when it is gone. */
  parentOf(id: string): string | null;
  pref(key: string): unknown;
  setPref(key: string, value: unknown): void;
  /** The address of the page. */
  hash(): string;
  selected(): string[];
  theme(name: "light" | "dark"): void;
  /** The tree controller's calls, as the workspace makes them. */
  setAllExpanded(open: boolean): void;
  revealCurrent(): void;
  /** The shortcut that shows Files and asks for its search field. */
  focusSearch(): void;
  /**
   * Mounts the Files view `runs` times afresh: per run, the ms from the mount starting to the
   * first frame painted with its rows. `fresh` gives each mount a new vault state first, whose
   * counts and rows are worked out anew.
   */
  firstRenders(runs: number, fresh?: boolean): Promise<number[]>;
  /** The tree's full height in px, and how many rows are drawn. */
  rowCounts(): { height: number; drawn: number };
}

export type FilesWindow = Window & { __FILES__: FilesDoor };
