// What the select picker lists: the options that contain the typed text, a way to create the
// text as a new option, and a way to clear the value.
import { normaliseText } from "../../core/index";
import type { PickerRow } from "./picker-rows";

export type SelectChoice = { pick: string } | { create: string } | { clear: true };

export interface SelectInput {
  options: readonly string[];
  labels?: Readonly<Record<string, string>>;
  value?: string | null;
  query: string;
  creatable: boolean;
  allowClear: boolean;
}

/** Beyond this many options, or when options can be created, the picker has a search field. */
export const SELECT_SEARCH_ABOVE = 6;

export function selectSearches(count: number, creatable: boolean): boolean {
  return count > SELECT_SEARCH_ABOVE || creatable;
}

export function selectRows(input: SelectInput): PickerRow<SelectChoice>[] {
  const text = input.query.trim();
  const needle = normaliseText(text);
  const labelOf = (option: string) => input.labels?.[option] ?? option;
  const rows: PickerRow<SelectChoice>[] = input.options
    .filter((option) => normaliseText(labelOf(option)).includes(needle))
    .map((option) => ({ key: `option:${option}`, label: labelOf(option), checked: option === input.value, value: { pick: option } }));
  const taken = input.options.some((option) => normaliseText(option) === needle || normaliseText(labelOf(option)) === needle);
  if (input.creatable && text && !taken) rows.push({ key: "create", label: `Create ‘${text}’`, action: true, icon: "plus", value: { create: text } });
  if (input.allowClear && input.value) rows.push({ key: "clear", label: "Clear", action: true, icon: "clear", value: { clear: true } });
  return rows;
}
