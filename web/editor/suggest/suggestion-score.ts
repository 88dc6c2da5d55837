// How well a name answers a suggestion query, both compared in title form.
import { normaliseText } from "../../core/index";

/** Score of an already normalised name for an already normalised query. */
export function scoreNormalised(name: string, query: string): number {
  if (query === "") return 1;
  if (name.startsWith(query)) return 3;
  if (name.split(/[ -]/).some((word) => word.startsWith(query))) return 2;
  return name.includes(query) ? 1 : 0;
}

/** 3 for a name that starts with the query, 2 for a word of it that does, 1 for one that holds it, else 0. */
export function suggestionScore(name: string, query: string): number {
  return scoreNormalised(normaliseText(name), normaliseText(query));
}
