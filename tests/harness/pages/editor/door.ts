// What the note editor's test page offers its tests and the editor benchmark, as
// `window.__ZELNO_EDITOR__`.

export interface Shown {
  value: string;
  noteId: string | undefined;
  label: string;
  hideLeadingH1: boolean;
  /** Keys the page's `onkeydown` handles (by `KeyboardEvent.key`). */
  claimKeys: string[];
}

export interface EditorSnapshot {
  /** The editor's text. */
  doc: string;
  /** The bound `value`. */
  value: string;
  anchor: number;
  head: number;
  /** How many times `oninput` was called. */
  inputs: number;
  /** Keys `onkeydown` saw, in order. */
  keys: string[];
  focused: boolean;
}

export interface EditorDoor {
  /** Sets props on the mounted editor; the DOM is updated when this returns. */
  show(next: Partial<Shown>): void;
  /** A new editor in place of the old one, opened on this text. */
  open(text: string, hideLeadingH1?: boolean): void;
  snapshot(): EditorSnapshot;
  /** The component's `select`. */
  select(anchor: number, head?: number): void;
  focus(): void;
  theme(name: "light" | "dark"): void;
  /** Whether the background parse is still working, and how far the syntax tree reaches. */
  parse(): { running: boolean; reach: number };
  /** The note or page holding this title now. */
  page(title: string): { id: string; type: string } | null;
}

export type EditorWindow = Window & { __ZELNO_EDITOR__: EditorDoor };
