import { normaliseText } from "../core/index";

// Titles are unique across the whole vault after normalisation, so every title
// counts here: notes, pages and archived records alike.
export function nextUntitledTitle(titles: Iterable<string>): string {
  const taken = new Set<string>();
  for (const title of titles) taken.add(normaliseText(title));
  if (!taken.has("untitled")) return "Untitled";
  for (let n = 2; ; n++) {
    if (!taken.has(`untitled ${n}`)) return `Untitled ${n}`;
  }
}
