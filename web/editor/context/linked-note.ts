// The note a link at a place of the text opens: a markdown link to an active note's route,
// or a wikilink (not an embed) whose target is exactly an active note's title.
import type { EditorView } from "@codemirror/view";
import { hasBody, normaliseText, pageTitle, recordRoute, type VaultRecord, type VaultState } from "../../core/index";
import { app } from "../../frame/app-store.svelte";
import { linkAt } from "../toolbar/link-at";

const WIKILINK = /(!?)\[\[([^[\]|\n]{1,200})(?:\|[^[\]\n]{1,200})?\]\]/g;
const NOTE_ROUTE = /^#\/notes\/([^/?#]+)$/;

const activeNote = (rec: VaultRecord | undefined): rec is VaultRecord => !!rec && hasBody(rec) && !rec.archived;

function noteWithTitle(state: VaultState, title: string): string | null {
  for (const id of state.titleHolders(normaliseText(title))) {
    const rec = state.get(id);
    if (activeNote(rec) && pageTitle(rec) === title) return rec.id;
  }
  return null;
}

function noteAtRoute(state: VaultState, route: string): string | null {
  const slug = NOTE_ROUTE.exec(route)?.[1];
  if (slug === undefined) return null;
  let decoded = slug;
  try {
    decoded = decodeURIComponent(slug);
  } catch {
    // An address with a stray % is compared as written.
  }
  const rec = state.itemBySlug(decoded);
  return activeNote(rec) && recordRoute(rec) === route ? rec.id : null;
}

/** The id of the note the link around `offset` of the line opens, or null. */
export function linkedNoteIn(state: VaultState, line: string, offset: number): string | null {
  WIKILINK.lastIndex = 0;
  for (let m = WIKILINK.exec(line); m; m = WIKILINK.exec(line)) {
    if (m.index > offset) break;
    if (offset > m.index + m[0].length || m[1] === "!") continue;
    const target = m[2]!.trim();
    if (target !== "") return noteWithTitle(state, target);
  }
  const link = linkAt(line, offset, offset);
  return link ? noteAtRoute(state, link.address) : null;
}

/** The note the link at `pos` of the editor's text opens, or null; for the context menu and Ctrl/⌘-click. */
export function linkedNoteAt(view: EditorView, pos: number): string | null {
  const line = view.state.doc.lineAt(Math.max(0, Math.min(pos, view.state.doc.length)));
  return linkedNoteIn(app.state, line.text, pos - line.from);
}
