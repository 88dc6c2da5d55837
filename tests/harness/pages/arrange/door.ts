// What the arrange page lets browser tests and the bench reach, as `window.__ARRANGE__`.

export interface ArrangeSeen {
  phase: string;
  label: string;
  refused: boolean;
  location: Record<string, unknown> | null;
  line: { left: number; top: number; width: number; height?: number } | null;
}

export interface ArrangeDoor {
  /** The ids of a folder's entries in custom order. */
  order(folder: string): string[];
  /** The folder an entry is in. */
  parent(id: string): string | null;
  drag(): ArrangeSeen;
  /** Rows whose name was clicked, in order. */
  clicks(): string[];
  expanded(folder: string): boolean;
  setEnabled(on: boolean): void;
  theme(name: "light" | "dark"): void;
  /** Each animation frame's cost so far, in ms: its work and the style and layout it causes. */
  frameCosts(): number[];
}

export type ArrangeWindow = Window & { __ARRANGE__: ArrangeDoor };
