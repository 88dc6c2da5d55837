// What the drafts test page offers its tests, as `window.__ZELNO_DRAFTS__`.

export interface Shown {
  /** The note the body editor shows; null unmounts it. */
  id: string | null;
  inline: boolean;
  hideLeadingH1: boolean;
}

export interface DraftsDoor {
  /** Sets what the page shows; the DOM is updated when this returns. */
  show(next: Partial<Shown>): void;
  /** Makes every later write of the vault fail with `message`, or work again with null. */
  fail(message: string | null): void;
  /** The body of a note as stored in this origin's vault right now, read back from IndexedDB. */
  stored(id: string): Promise<string | null>;
  /** Takes in what another window stored. */
  refresh(): Promise<void>;
  /** Runs flush all; its message when it fails, null when everything was stored. */
  flushAll(): Promise<string | null>;
  /** Runs an op as the app would; true when it was done. */
  run(op: string, args: Record<string, unknown>): Promise<boolean>;
  /** Notes the unsaved notes list asked to reopen, in order. */
  reopened(): string[];
  theme(name: "light" | "dark"): void;
}

export type DraftsWindow = Window & { __ZELNO_DRAFTS__: DraftsDoor };
