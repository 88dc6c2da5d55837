// What the reading view's test page offers its tests, as `window.__ZELNO_READING__`.

export interface Shown {
  text: string;
  compact: boolean;
  readonly: boolean;
  /** Whether the view gets a toggle handler. */
  toggles: boolean;
}

export interface ReadingDoor {
  /** Shows the view with these props; the DOM is built when this returns. */
  show(next: Partial<Shown>): void;
  /** The lines the view's toggle handler was called with, in order. */
  toggled(): number[];
  theme(name: "light" | "dark"): void;
  /** Times the view's two steps apart on this text: parsing, and building the detached DOM. */
  measure(text: string): { parse: number; build: number };
  /** The note or page holding this title now. */
  page(title: string): { id: string; type: string; title: string | null; route: string } | null;
}

export type ReadingWindow = Window & { __ZELNO_READING__: ReadingDoor };
