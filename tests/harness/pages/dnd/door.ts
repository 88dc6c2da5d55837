// What the drag-and-drop page lets browser tests and the bench reach, as `window.__DND__`.

export type ListName = "today" | "later";

export interface DragSeen {
  phase: string;
  ids: string[];
  what: string;
  label: string;
  refused: boolean;
  target: string | null;
  location: Record<string, unknown> | null;
  line: { left: number; top: number; width: number } | null;
  meta: unknown;
}

export interface DndDoor {
  /** The ids of the list's notes, in display order. */
  order(list: ListName): string[];
  title(id: string): string | null;
  /** The notes whose titles were clicked, in order. */
  clicks(): string[];
  /** The notes a touch hold released without moving asked for. */
  longs(): string[];
  drag(): DragSeen;
  /** The plan block's height now, and each height a resize ended with. */
  block(): { height: number; resizes: number[] };
  select(ids: string[]): void;
  /** Deletes the note quietly, as another window might while a drag is under way. */
  remove(id: string): Promise<void>;
  /** Takes the trash off the page. */
  hideTrash(): void;
  setTouch(on: boolean): void;
  sheetOpen(): boolean;
  theme(name: "light" | "dark"): void;
  /** The engine's cost of each animation frame so far, in ms: its work and the style and layout it causes. */
  frameCosts(): number[];
}

export type DndWindow = Window & { __DND__: DndDoor };
