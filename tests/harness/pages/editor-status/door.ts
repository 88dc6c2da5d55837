// What the status bar's test page offers its tests, as `window.__ZELNO_EDITOR_STATUS__`.

export interface EditorStatusDoor {
  /** Replaces the stand-in editor's text, as opening another body would. */
  setText(text: string): void;
  /** Shows another note in the same place. */
  setNote(id: string): void;
  /** Drops or restores the editor the bar sends formatting to. */
  setEditor(present: boolean): void;
  /** The `note-format` ids the stand-in editor received, in order. */
  formats(): string[];
  theme(name: "light" | "dark"): void;
}

export type EditorStatusWindow = Window & { __ZELNO_EDITOR_STATUS__: EditorStatusDoor };
