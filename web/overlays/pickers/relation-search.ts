// Which records a relation may point at, and how the relation picker finds them by text. The
// finding is one function, so a fuller record search can take its place without touching the picker.
import { itemKind, noteTitle, displayTitle, normaliseText, SL_COLLATOR, typeDefinition, type VaultRecord, type VaultState } from "../../core/index";

const ITEM_KINDS = new Set(["note", "todo", "event"]);

/** Whether the record is of one of the types: page types by record type, "note", "todo", "event" by the item's kind. */
export function fitsTypes(rec: VaultRecord, types: readonly string[]): boolean {
  if (rec.type !== "item") return types.includes(rec.type);
  return types.includes("item") || types.includes(itemKind(rec));
}

/** The record types to look through for these allowed types. */
function recordTypes(types: readonly string[]): string[] {
  const out = new Set<string>();
  for (const type of types) {
    out.add(type);
    if (ITEM_KINDS.has(type)) out.add("item");
  }
  return [...out];
}

export function recordTitle(rec: VaultRecord): string {
  return (rec.type === "item" ? noteTitle(rec) : null) ?? displayTitle(rec);
}

const ITEM_LABELS: Readonly<Record<string, string>> = { note: "Note", todo: "Todo", event: "Event", item: "Item" };

/** "Person", "Project"; items by their kind: "Note", "Todo", "Event". */
export function typeLabel(rec: VaultRecord): string {
  if (rec.type === "item") return ITEM_LABELS[itemKind(rec)] ?? "Item";
  return typeDefinition(rec.type)?.label ?? rec.type;
}

export type RecordSearch = (state: VaultState, query: string, types: readonly string[], limit: number) => VaultRecord[];

/**
 * Live records of the allowed types whose title or an alias contains the query after text
 * normalisation: a whole-title match first, then titles that start with it, then the rest, each
 * in Slovenian order.
 */
export const searchRecords: RecordSearch = (state, query, types, limit) => {
  const needle = normaliseText(query);
  if (!needle) return [];
  const found: Array<{ rec: VaultRecord; title: string; score: number }> = [];
  for (const type of recordTypes(types)) {
    for (const rec of state.recordsOfType(type)) {
      if (rec.archived || !fitsTypes(rec, types)) continue;
      const title = recordTitle(rec);
      const folded = normaliseText(title);
      let score = folded === needle ? 0 : folded.startsWith(needle) ? 1 : folded.includes(needle) ? 2 : -1;
      if (score < 0 && rec.aliases.some((alias) => normaliseText(alias).includes(needle))) score = 3;
      if (score >= 0) found.push({ rec, title, score });
    }
  }
  found.sort((a, b) => a.score - b.score || SL_COLLATOR.compare(a.title, b.title) || (a.rec.id < b.rec.id ? -1 : 1));
  return found.slice(0, limit).map((entry) => entry.rec);
};
