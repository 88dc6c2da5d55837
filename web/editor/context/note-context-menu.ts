// The note's context menu, drawn by the page's menu host: undo and redo, the clipboard, links
// to notes, inserts and formatting. An entry that changes text first checks that the note is
// as it was when the menu opened, then restores the selection of that moment and replaces it
// as an undo step of its own.
import { isolateHistory, redo, redoDepth, selectAll, undo, undoDepth } from "@codemirror/commands";
import type { EditorSelection, Text } from "@codemirror/state";
import type { EditorView } from "@codemirror/view";
import { appClock, folderPath, pageTitle, recordRoute, SL_COLLATOR, type VaultRecord } from "../../core/index";
import { app } from "../../frame/app-store.svelte";
import { toast } from "../../frame/toasts.svelte";
import { confirm, openMenu, type MenuItem } from "../../overlays/index";
import { FORMAT_COMMANDS, formatCommand, type FormatId } from "../format/format-commands";
import { LINK_ADDRESS_MESSAGE, linkMarkdown } from "../format/link-markdown";
import { runFormat } from "../surface/format-run";
import { linkedNoteAt } from "./linked-note";

export { linkedNoteAt };

export interface NoteContextOptions {
  noteId?: string;
  /** In the notes workspace: "Open linked note" is offered. */
  workspace?: boolean;
  openNote?: (id: string) => void;
  /** The workspace's items for this note, listed under "Note settings…". */
  noteSettings?: () => MenuItem[];
}

const STALE = "The note changed. Open the menu again.";
const SELECT_FIRST = "Select text first.";
const USER_EVENT = "input.context";

type TextFormat = Exclude<FormatId, "link">;

const INSERTS: readonly TextFormat[] = ["checklist", "bullet", "numbered", "quote", "h2", "table", "divider", "code-block"];
const FORMATS = FORMAT_COMMANDS.filter((command) => !["link", "divider", "table"].includes(command.id));

/** "Mod-Shift-." → "mod+shift+.", the way menus take keys. */
const menuKey = (key: string | null) => (key ? key.toLowerCase().replace(/-(?=.)/g, "+") : undefined);

const errorToast = (text: string) => toast(text, { tone: "error" });

class ContextMenu {
  readonly #view: EditorView;
  readonly #point: { x: number; y: number };
  readonly #options: NoteContextOptions;
  readonly #doc: Text;
  readonly #selection: EditorSelection;

  constructor(view: EditorView, point: { x: number; y: number }, options: NoteContextOptions) {
    this.#view = view;
    this.#point = point;
    this.#options = options;
    this.#doc = view.state.doc;
    this.#selection = view.state.selection;
  }

  get #selected(): string {
    const { from, to } = this.#selection.main;
    return this.#doc.sliceString(from, to);
  }

  /** The note is as it was when the menu opened; else says so. */
  #unchanged(): boolean {
    if (!this.#view.dom.isConnected) return false;
    if (this.#view.state.doc === this.#doc) return true;
    errorToast(STALE);
    return false;
  }

  /** Checks, then puts back the selection of the menu's moment and focuses the editor. */
  #ready(): boolean {
    if (!this.#unchanged()) return false;
    this.#view.dispatch({ selection: this.#selection });
    this.#view.focus();
    return true;
  }

  #replace(text: string): void {
    if (!this.#ready()) return;
    const { from, to } = this.#selection.main;
    this.#view.dispatch({
      changes: { from, to, insert: text },
      selection: { anchor: from + text.length },
      userEvent: USER_EVENT,
      annotations: isolateHistory.of("full"),
      scrollIntoView: true,
    });
  }

  #format(id: TextFormat): void {
    if (this.#ready()) runFormat(this.#view, id, USER_EVENT);
  }

  #history(step: typeof undo): void {
    if (!this.#unchanged()) return;
    this.#view.focus();
    step(this.#view);
  }

  #open(label: string, items: MenuItem[], extra: { search?: string; back?: () => void } = {}): void {
    openMenu({ point: this.#point, items, label, ...extra });
    refocusOnReturn(this.#view);
  }

  #back(to: () => void): MenuItem[] {
    return [{ label: "Back", icon: "back", run: to }, { separator: true }];
  }

  show(): void {
    const state = this.#view.state;
    const nothing = this.#selection.main.empty ? SELECT_FIRST : false;
    const items: MenuItem[] = [];
    if (this.#options.workspace) {
      const linked = linkedNoteAt(this.#view, this.#selection.main.head);
      if (linked) items.push({ label: "Open linked note", run: () => this.#openLinked(linked) }, { separator: true });
    }
    items.push(
      { label: "Undo", kbd: "mod+z", disabled: undoDepth(state) > 0 ? false : "Nothing to undo.", run: () => this.#history(undo) },
      { label: "Redo", kbd: "mod+shift+z", disabled: redoDepth(state) > 0 ? false : "Nothing to redo.", run: () => this.#history(redo) },
      { separator: true },
      { label: "Cut", kbd: "mod+x", disabled: nothing, run: () => void this.#cut() },
      { label: "Copy", kbd: "mod+c", disabled: nothing, run: () => void this.#copy() },
      { label: "Paste", kbd: "mod+v", run: () => void this.#paste() },
      { label: "Delete selection", disabled: nothing, run: () => this.#replace("") },
      { label: "Select all", kbd: "mod+a", run: () => this.#selectAll() },
      { separator: true },
      { label: "Link to note…", run: () => this.#linkToNote(() => this.show()) },
      { label: "Insert…", run: () => this.#insert() },
      { label: "Format…", run: () => this.#formatMenu() },
    );
    const settings = this.#options.noteSettings;
    if (settings) items.push({ separator: true }, { label: "Note settings…", run: () => this.#open("Note settings", [...this.#back(() => this.show()), ...settings()]) });
    this.#open("Note context menu", items);
  }

  #openLinked(id: string): void {
    try {
      this.#options.openNote?.(id);
    } catch (error) {
      errorToast(error instanceof Error ? error.message : String(error));
    }
  }

  async #copy(): Promise<void> {
    try {
      await navigator.clipboard.writeText(this.#selected);
      toast("Copied text");
    } catch {
      errorToast("Clipboard access is unavailable. Use Ctrl/⌘+C instead.");
    }
  }

  async #cut(): Promise<void> {
    if (!this.#unchanged()) return;
    try {
      await navigator.clipboard.writeText(this.#selected);
    } catch {
      errorToast("Clipboard access is unavailable. Use Ctrl/⌘+X instead.");
      return;
    }
    this.#replace("");
  }

  async #paste(): Promise<void> {
    let text: string;
    try {
      text = await navigator.clipboard.readText();
    } catch {
      errorToast("Clipboard access is unavailable. Use Ctrl/⌘+V to paste.");
      return;
    }
    this.#replace(text.replace(/\r\n?/g, "\n"));
  }

  #selectAll(): void {
    this.#view.focus();
    selectAll(this.#view);
  }

  #linkToNote(back: () => void): void {
    const state = app.state;
    const notes = state
      .itemsWithFacet("body")
      .filter((rec) => !rec.archived && rec.id !== this.#options.noteId)
      .map((rec) => ({ rec, title: pageTitle(rec) || "Untitled" }))
      .sort((a, b) => SL_COLLATOR.compare(a.title, b.title));
    const items: MenuItem[] = [
      ...this.#back(back),
      ...notes.map(({ rec, title }) => ({ label: title, hint: folderHint(rec), run: () => this.#linkNote(rec.id) })),
    ];
    this.#open("Link to note", items, { search: "Find a note…", back });
  }

  #linkNote(id: string): void {
    const rec = app.state.get(id);
    if (!rec || rec.archived) {
      errorToast("This note is no longer available.");
      return;
    }
    const made = linkMarkdown(this.#selected || pageTitle(rec) || "Untitled", recordRoute(rec));
    if ("text" in made) this.#replace(made.text);
  }

  async #webLink(): Promise<void> {
    refocusOnReturn(this.#view);
    const answer = await confirm({
      title: "Add link",
      input: { label: "Link address", placeholder: "https://…", required: true },
      confirm: "Insert link",
    });
    if (!answer.ok) return;
    const made = linkMarkdown(this.#selected, answer.value ?? "");
    if ("error" in made) {
      errorToast(LINK_ADDRESS_MESSAGE);
      return;
    }
    this.#replace(made.text);
  }

  #insert(): void {
    const now = appClock.now();
    // The app clock reads wall-clock time as universal time.
    const date = new Intl.DateTimeFormat(undefined, { dateStyle: "long", timeZone: "UTC" }).format(now);
    const time = new Intl.DateTimeFormat(undefined, { timeStyle: "short", timeZone: "UTC" }).format(now);
    const items: MenuItem[] = [
      ...this.#back(() => this.show()),
      { label: "Link to note…", run: () => this.#linkToNote(() => this.#insert()) },
      { label: "Web link…", run: () => void this.#webLink() },
      ...INSERTS.map((id) => ({ label: formatCommand(id).label, run: () => this.#format(id) })),
      { label: "Current date", hint: date, run: () => this.#replace(date) },
      { label: "Current time", hint: time, run: () => this.#replace(time) },
    ];
    this.#open("Insert into note", items, { back: () => this.show() });
  }

  #formatMenu(): void {
    const items: MenuItem[] = [
      ...this.#back(() => this.show()),
      ...FORMATS.map((command) => ({ label: command.label, kbd: menuKey(command.key), run: () => this.#format(command.id as TextFormat) })),
    ];
    this.#open("Format text", items, { back: () => this.show() });
  }
}

/**
 * Focus given back to the editor's shadow host lands on its scroller, not in the text: once it
 * comes back, it goes on into the text on the next tick, unless it has moved on meanwhile.
 */
function refocusOnReturn(view: EditorView): void {
  const root = view.root;
  const host = typeof ShadowRoot !== "undefined" && root instanceof ShadowRoot ? root.host : null;
  if (!host) return;
  const back = () => {
    host.removeEventListener("focusin", back);
    setTimeout(() => {
      if (view.dom.isConnected && !view.hasFocus && document.activeElement === host) view.focus();
    }, 0);
  };
  host.addEventListener("focusin", back);
}

function folderHint(rec: VaultRecord): string | undefined {
  const body = rec["body"] as { folder?: unknown } | undefined;
  const folder = typeof body?.folder === "string" ? body.folder : undefined;
  return folder ? folderPath(app.state, folder, " › ") || undefined : undefined;
}

/**
 * Opens the menu at a screen point (the caret moves there unless it falls inside the
 * selection) or, without one, at the caret.
 */
export function openNoteContextMenu(view: EditorView, at: { x: number; y: number } | null, options: NoteContextOptions): void {
  // Focus goes back to the editor when the menu closes.
  view.focus();
  let point = at;
  if (at) {
    const pos = view.posAtCoords(at);
    const main = view.state.selection.main;
    if (pos !== null && (main.empty || pos < main.from || pos > main.to)) view.dispatch({ selection: { anchor: pos } });
  } else {
    const caret = view.coordsAtPos(view.state.selection.main.head);
    const box = view.contentDOM.getBoundingClientRect();
    point = caret ? { x: caret.left, y: caret.bottom } : { x: box.left, y: box.top };
  }
  new ContextMenu(view, point!, options).show();
}
