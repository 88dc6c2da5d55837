// What the pickers' test page lets browser tests reach, as `window.__PICKERS__`.

/** A picker request as plain data: the anchor as a selector, and `creatable` for an `oncreate`. */
export interface DoorRequest {
  kind: "relation" | "date" | "select" | "folder";
  label: string;
  anchor?: string;
  creatable?: boolean;
  [member: string]: unknown;
}

export interface Picked {
  value: string | null;
  /** What a relation picker reported as its selection. */
  selected?: readonly string[];
}

export interface PickersDoor {
  open(request: DoorRequest): void;
  /** Every pick reported so far, in order. */
  picks(): Picked[];
  /** The texts the select pickers were asked to create. */
  created(): string[];
  /** How many pickers have closed. */
  closes(): number;
  /** The live record with this title. */
  record(title: string): { id: string; type: string; archived: boolean } | null;
  /** A folder's title and its parent's. */
  folder(id: string): { title: string | null; parent: string | null } | null;
  /** Mounts the picker host when the page was opened with `?lazy`. */
  mountHost(): void;
  theme(name: "light" | "dark"): void;
}

export type PickersWindow = Window & { __PICKERS__: PickersDoor };
