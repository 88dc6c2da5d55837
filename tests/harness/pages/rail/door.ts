// What the rail's test page lets browser tests reach.
export interface RailDoor {
  /** The stored `notes.rail` value, as the page's preferences hold it. */
  stored(): unknown;
  /** Replaces the stored `notes.rail` value. */
  store(value: unknown): void;
  /** The ids of the tools that ran, in order. */
  runs(): string[];
  /** Whether the app is busy: the theme, settings and lock are then disabled. */
  busy(busy: boolean): void;
}
