// A long menu of folder-like entries under a few headings, some accented and some search-only,
// for the search benchmark in Node and in the page.
import type { MenuItem } from "../../../../web/overlays/menus/menu-items";

const WORDS = ["Garden", "Šola", "Trips", "Recipes", "Čaj", "Work", "Clients", "Reading", "Žaba", "Projects"];

export function manyItems(count: number, run: (i: number) => void = () => undefined): MenuItem[] {
  const items: MenuItem[] = [];
  for (let i = 0; i < count; i++) {
    if (i % 50 === 0) items.push({ group: `Group ${i / 50 + 1}` });
    const label = `${WORDS[i % WORDS.length]} / ${WORDS[(i * 7) % WORDS.length]} ${i}`;
    items.push({ label, run: () => run(i), ...(i % 25 === 0 ? { searchOnly: true } : {}) });
  }
  return items;
}
