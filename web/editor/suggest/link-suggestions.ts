// The rows the suggestion list offers for `[[`, `@` and `#`: matching records, then rows that
// create one.
import {
  PAGE_TYPES,
  SL_COLLATOR,
  normaliseText,
  pageTitle,
  typeDefinition,
  type VaultRecord,
  type VaultState,
} from "../../core/index";
import { type SuggestionKind, suggestionQuery } from "./suggestion-query";
import { scoreNormalised } from "./suggestion-score";

export interface SuggestionRow {
  label: string;
  meta: string;
  insert: string;
  icon: "person" | "organization" | "project" | "place" | "plus" | "page";
  /** A row that makes this page first (its real handle or tag is then inserted). */
  create?: { type: "person" | "project" | "place"; title: string };
}

export interface LinkSuggestions {
  kind: SuggestionKind;
  query: string;
  from: number;
  rows: SuggestionRow[];
}

export const MAX_ROWS = 7;
/** Longest title a wikilink holds. */
const MAX_TARGET = 200;

interface Candidate {
  row: SuggestionRow;
  /** Normalised names the query is scored against; the best counts. */
  keys: readonly string[];
}

interface Candidates {
  pages: readonly Candidate[];
  people: readonly Candidate[];
  tags: readonly Candidate[];
}

/** Whether `[[title]]` links to this title: no brackets, bar or line break, at most 200 characters. */
export function wikilinkHolds(title: string): boolean {
  return title.trim() !== "" && title.length <= MAX_TARGET && !/[[\]|\r\n]/.test(title);
}

const ICONS: Record<string, SuggestionRow["icon"]> = { person: "person", org: "organization", project: "project", place: "place" };

const active = (rec: VaultRecord) => !rec.archived;
const byLabel = (a: Candidate, b: Candidate) => SL_COLLATOR.compare(a.row.label, b.row.label);

function pageCandidate(rec: VaultRecord): Candidate | null {
  const title = pageTitle(rec);
  if (!wikilinkHolds(title)) return null;
  const meta = rec.type === "item" ? "Note" : (typeDefinition(rec.type)?.label ?? "Note");
  return { row: { label: title, meta, insert: `[[${title}]]`, icon: ICONS[rec.type] ?? "page" }, keys: [normaliseText(title)] };
}

function nameCandidate(rec: VaultRecord, member: "handle" | "tag", sign: "@" | "#"): Candidate | null {
  const name = rec[member];
  if (typeof name !== "string" || name === "") return null;
  const title = pageTitle(rec);
  return {
    row: { label: title, meta: `${sign}${name}`, insert: `${sign}${name}`, icon: ICONS[rec.type] ?? "page" },
    keys: [normaliseText(title), normaliseText(name)],
  };
}

function gather(recs: Iterable<VaultRecord>, make: (rec: VaultRecord) => Candidate | null): Candidate[] {
  const found: Candidate[] = [];
  for (const rec of recs) {
    if (!active(rec)) continue;
    const candidate = make(rec);
    if (candidate) found.push(candidate);
  }
  // Sorted once per snapshot, so a keystroke only sorts by score.
  return found.sort(byLabel);
}

function candidatesOf(state: VaultState): Candidates {
  return state.view("editor.link-suggestions", (s): Candidates => {
    const pageRecords = [...PAGE_TYPES].flatMap((type) => s.recordsOfType(type));
    const notes = s.itemsWithFacet("body");
    return {
      pages: gather([...pageRecords, ...notes], pageCandidate),
      people: gather([...s.recordsOfType("person"), ...s.recordsOfType("org")], (rec) => nameCandidate(rec, "handle", "@")),
      tags: gather([...s.recordsOfType("project"), ...s.recordsOfType("place")], (rec) => nameCandidate(rec, "tag", "#")),
    };
  });
}

/** The best rows by score, label order within a score; candidates come in label order. */
function bestRows(candidates: readonly Candidate[], query: string, limit: number): SuggestionRow[] {
  const byScore: SuggestionRow[][] = [[], [], []];
  for (const candidate of candidates) {
    let score = 0;
    for (const key of candidate.keys) score = Math.max(score, scoreNormalised(key, query));
    if (score === 0) continue;
    byScore[3 - score]!.push(candidate.row);
    if (score === 3 && byScore[0]!.length >= limit) break;
  }
  return byScore.flat().slice(0, limit);
}

function capitalised(text: string): string {
  const first = text.codePointAt(0);
  if (first === undefined) return text;
  const head = String.fromCodePoint(first);
  return head.toUpperCase() + text.slice(head.length);
}

function creationRows(kind: SuggestionKind, query: string): SuggestionRow[] {
  const name = query.trim();
  if (name === "") return [];
  if (kind === "[[") {
    return wikilinkHolds(name) ? [{ label: `Create note '${name}'`, meta: "", insert: `[[${name}]]`, icon: "plus" }] : [];
  }
  const title = capitalised(name);
  const row = (type: "person" | "project" | "place"): SuggestionRow => ({
    label: `Create ${type} '${title}'`,
    meta: "",
    insert: `${kind}${name}`,
    icon: "plus",
    create: { type, title },
  });
  return kind === "@" ? [row("person")] : [row("project"), row("place")];
}

/**
 * What the text before the caret asks for and the rows to offer, or null when it asks for
 * nothing. Every active record is offered, the note being edited too: a note may link to itself.
 */
export function linkSuggestions(state: VaultState, textBeforeCaret: string, _noteId?: string): LinkSuggestions | null {
  const asked = suggestionQuery(textBeforeCaret);
  if (!asked) return null;
  const candidates = candidatesOf(state);
  const pool = asked.kind === "[[" ? candidates.pages : asked.kind === "@" ? candidates.people : candidates.tags;
  const matches = bestRows(pool, normaliseText(asked.query), MAX_ROWS);
  const rows = [...matches, ...creationRows(asked.kind, asked.query)].slice(0, MAX_ROWS);
  return { ...asked, rows };
}
