// What the relation picker lists for a query: without one, the linked records, recent ones and a
// way to remove the link; with one, the matches and a way to create the missing page.
import { normaliseText, PAGE_TYPES, typeDefinition, type VaultState } from "../../core/index";
import type { PickerRow } from "./picker-rows";
import { fitsTypes, recordTitle, searchRecords, typeLabel, type RecordSearch } from "./relation-search";

export type RelationChoice = { pick: string } | { remove: true } | { create: string };

export interface RelationInput {
  state: VaultState;
  query: string;
  to: readonly string[];
  many: boolean;
  selected: readonly string[];
  /** The `recent` preference: record ids, most recent first. */
  recent: unknown;
  allowClear: boolean;
  label: string;
  search?: RecordSearch;
}

export const RECENT_LIMIT = 5;
export const RESULT_LIMIT = 8;
// Notes and wiki pages want more than a title; they are made where they are written.
const NOT_CREATED_HERE = new Set(["note", "topic"]);

export function creatableTypes(to: readonly string[]): string[] {
  return [...new Set(to)].filter((type) => PAGE_TYPES.has(type) && !NOT_CREATED_HERE.has(type));
}

export function relationRows(input: RelationInput): PickerRow<RelationChoice>[] {
  const { state, to, selected } = input;
  const query = input.query.trim();
  const chosen = new Set(selected);
  const recordRow = (id: string, section?: string): PickerRow<RelationChoice> | null => {
    const rec = state.get(id);
    if (!rec) return null;
    const row: PickerRow<RelationChoice> = { key: rec.id, label: recordTitle(rec), hint: typeLabel(rec), checked: chosen.has(rec.id), value: { pick: rec.id } };
    if (section) row.section = section;
    return row;
  };

  if (!query) {
    const rows: PickerRow<RelationChoice>[] = [];
    for (const id of chosen) {
      const row = recordRow(id);
      if (row) rows.push(row);
    }
    const ids = Array.isArray(input.recent) ? input.recent : [];
    let recent = 0;
    for (const id of ids) {
      if (recent >= RECENT_LIMIT) break;
      if (typeof id !== "string" || chosen.has(id)) continue;
      const rec = state.get(id);
      if (!rec || rec.archived || !fitsTypes(rec, to)) continue;
      const row = recordRow(rec.id, "Recent");
      if (row) {
        rows.push(row);
        recent += 1;
      }
    }
    if (!input.many && input.allowClear && chosen.size > 0) {
      rows.push({ key: "remove", label: `Remove ${input.label}`, action: true, icon: "clear", value: { remove: true } });
    }
    return rows;
  }

  const found = (input.search ?? searchRecords)(state, query, to, RESULT_LIMIT);
  const rows = found.flatMap((rec) => recordRow(rec.id) ?? []);
  const needle = normaliseText(query);
  for (const type of creatableTypes(to)) {
    if (found.some((rec) => rec.type === type && normaliseText(recordTitle(rec)) === needle)) continue;
    const label = typeDefinition(type)?.label ?? type;
    rows.push({ key: `create:${type}`, label: `Create ‘${query}’ as ${label}`, action: true, icon: "plus", value: { create: type } });
  }
  return rows;
}
