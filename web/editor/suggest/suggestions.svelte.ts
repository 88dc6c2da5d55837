// Link suggestions while typing: what `[[`, `@` or `#` before the caret ask for, the
// highlighted row, its keys, and accepting a row (making the person, project or place first).
// The core works on any text field through `SuggestionField`; the editor and a text area each
// have an adapter.
import type { EditorView } from "@codemirror/view";
import { newId } from "../../core/index";
import { app } from "../../frame/app-store.svelte";
import { dispatch } from "../../frame/dispatch";
import { claimEscape } from "../../frame/layers/escape-key";
import { toast } from "../../frame/toasts.svelte";
import { linkSuggestions, type SuggestionRow } from "./link-suggestions";
import { QUERY_WINDOW, type SuggestionKind } from "./suggestion-query";

/** What the suggestions need of a text field. */
export interface SuggestionField {
  /** The caret's offset, or null while text is selected. */
  caret(): number | null;
  slice(from: number, to: number): string;
  /** Replaces the range with the text and puts the caret after it. */
  replace(from: number, to: number, text: string): void;
  /** Where Escape presses land while the field has focus. */
  readonly escapeTarget: object;
}

// The query never reaches further back than its window (and one character before it).
const LOOK_BACK = QUERY_WINDOW + 2;

const editorFields = new WeakMap<EditorView, SuggestionField>();

/** The editor as a suggestion field. Its keys arrive at the shadow root's host, so Escape is claimed there. */
export function editorField(view: EditorView): SuggestionField {
  let field = editorFields.get(view);
  if (!field) {
    const root = view.root;
    field = {
      caret() {
        const main = view.state.selection.main;
        return main.empty ? main.head : null;
      },
      slice: (from, to) => view.state.sliceDoc(from, to),
      replace(from, to, text) {
        view.dispatch({ changes: { from, to, insert: text }, selection: { anchor: from + text.length }, userEvent: "input.complete", scrollIntoView: true });
        view.focus();
      },
      escapeTarget: typeof ShadowRoot !== "undefined" && root instanceof ShadowRoot ? root.host : view.contentDOM,
    };
    editorFields.set(view, field);
  }
  return field;
}

/** A text area as a suggestion field; its `input` event fires after a row is accepted. */
export function textAreaField(area: HTMLTextAreaElement): SuggestionField {
  return {
    caret: () => (area.selectionStart === area.selectionEnd ? area.selectionStart : null),
    slice: (from, to) => area.value.slice(from, to),
    replace(from, to, text) {
      area.setRangeText(text, from, to, "end");
      area.dispatchEvent(new Event("input", { bubbles: true }));
      area.focus();
    },
    escapeTarget: area,
  };
}

interface Asked {
  kind: SuggestionKind;
  /** The trigger's offset in the field. */
  from: number;
  caret: number;
  /** The text from the trigger to the caret when the rows were made. */
  typed: string;
}

export interface SuggestionsOptions {
  /** The note being edited, if any. */
  noteId: () => string | undefined;
}

export class Suggestions {
  rows = $state.raw<readonly SuggestionRow[]>([]);
  active = $state(0);
  /** The trigger's and the caret's offsets, for placing the list. */
  from = $state(0);
  caret = $state(0);
  /** A record is being made for an accepted row. */
  busy = $state(false);

  readonly #noteId: () => string | undefined;
  #asked: Asked | null = null;
  #release: (() => void) | null = null;

  constructor(options: SuggestionsOptions) {
    this.#noteId = options.noteId;
  }

  get open(): boolean {
    return this.rows.length > 0;
  }

  /** Recomputes the rows from the text before the editor's caret; after every input and click. */
  refresh(view: EditorView): void {
    this.refreshIn(editorField(view));
  }

  /** Handles a key press while the list is open; true when it took the key. */
  key(event: KeyboardEvent, view: EditorView): boolean {
    return this.keyIn(event, editorField(view));
  }

  /** Accepts the row at `index`, as Enter does; a pointer press on a row. */
  accept(index: number, view: EditorView): void {
    this.acceptIn(index, editorField(view));
  }

  close(): void {
    this.#asked = null;
    this.#release?.();
    this.#release = null;
    if (this.rows.length > 0) this.rows = [];
    this.active = 0;
  }

  refreshIn(field: SuggestionField): void {
    const caret = field.caret();
    const start = caret === null ? 0 : Math.max(0, caret - LOOK_BACK);
    const found = caret === null ? null : linkSuggestions(app.state, field.slice(start, caret), this.#noteId());
    if (!found || found.rows.length === 0 || caret === null) {
      this.close();
      return;
    }
    const from = start + found.from;
    const typed = field.slice(from, caret);
    const same = this.#asked !== null && this.#asked.from === from && this.#asked.typed === typed;
    this.#asked = { kind: found.kind, from, caret, typed };
    this.from = from;
    this.caret = caret;
    if (!same) this.active = 0;
    this.rows = found.rows;
    this.active = Math.min(this.active, found.rows.length - 1);
    if (!this.#release) {
      this.#release = claimEscape(field.escapeTarget, () => {
        this.close();
        return true;
      });
    }
  }

  keyIn(event: KeyboardEvent, field: SuggestionField): boolean {
    if (!this.open || event.defaultPrevented || event.isComposing) return false;
    if (event.ctrlKey || event.metaKey || event.altKey) return false;
    const move = event.key === "ArrowDown" ? 1 : event.key === "ArrowUp" ? -1 : 0;
    const accept = event.key === "Enter" || (event.key === "Tab" && !event.shiftKey);
    if (!move && !accept) return false;
    // The caret may have moved since the rows were made (arrow keys are not reported): ask again.
    if (!this.#current(field)) {
      this.refreshIn(field);
      if (!this.open) return false;
    }
    if (move) {
      const count = this.rows.length;
      this.active = (this.active + move + count) % count;
    } else {
      this.acceptIn(this.active, field);
    }
    return true;
  }

  acceptIn(index: number, field: SuggestionField): void {
    const row = this.rows[index];
    const asked = this.#asked;
    if (!row || !asked || this.busy) return;
    this.close();
    if (row.create) void this.#create(row.create, asked, field);
    else insert(field, asked, row.insert);
  }

  #current(field: SuggestionField): boolean {
    const asked = this.#asked;
    return asked !== null && field.caret() === asked.caret && field.slice(asked.from, asked.caret) === asked.typed;
  }

  async #create(create: NonNullable<SuggestionRow["create"]>, asked: Asked, field: SuggestionField): Promise<void> {
    this.busy = true;
    const id = `${create.type}:${newId()}`;
    try {
      // A failure is shown by dispatch as an error toast; nothing is inserted then.
      const result = await dispatch("page.create", { type: create.type, title: create.title, id }, { quiet: true });
      const made = result ? app.state.get(id) : undefined;
      if (!made) return;
      const name = made[create.type === "person" ? "handle" : "tag"];
      toast(`Created ${made.title ?? create.title}`);
      if (typeof name === "string" && name !== "") insert(field, asked, `${asked.kind}${name}`);
    } finally {
      this.busy = false;
    }
  }
}

/** Puts the insertion in place of the trigger and query, unless that text changed meanwhile. */
function insert(field: SuggestionField, asked: Asked, text: string): void {
  if (field.slice(asked.from, asked.caret) !== asked.typed) return;
  let end = asked.caret;
  if (asked.kind === "[[" && field.slice(end, end + 2) === "]]") end += 2;
  field.replace(asked.from, end, asked.kind === "[[" ? text : `${text} `);
}
