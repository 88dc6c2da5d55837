// Which note the interim notes area opens, and what a new one is called.
import { PAGE_TYPES, hasBody, noteTitle, normaliseText, type VaultRecord, type VaultState } from "../../core/index";
import { isTitleHeading, leadingHeading } from "../../editor/index";

/** The active note changed last, or undefined when there is none. */
export function latestNote(state: VaultState): VaultRecord | undefined {
  let latest: VaultRecord | undefined;
  for (const rec of state.itemsWithFacet("body")) {
    if (!hasBody(rec) || rec.archived) continue;
    if (!latest || rec.updated > latest.updated) latest = rec;
  }
  return latest;
}

function titlesInUse(state: VaultState): Set<string> {
  const taken = new Set<string>();
  const add = (title: unknown) => {
    if (typeof title === "string" && title) taken.add(normaliseText(title));
  };
  for (const type of PAGE_TYPES) for (const rec of state.recordsOfType(type)) add(rec.title);
  for (const rec of state.itemsWithFacet("body")) add(noteTitle(rec));
  return taken;
}

/** "Untitled", else "Untitled {n}" with the smallest n from 2 that no page holds, archived ones too. */
export function untitledTitle(state: VaultState): string {
  const taken = titlesInUse(state);
  if (!taken.has(normaliseText("Untitled"))) return "Untitled";
  for (let n = 2; ; n++) {
    const title = `Untitled ${n}`;
    if (!taken.has(normaliseText(title))) return title;
  }
}

/** Whether the text opens with a level-1 heading that repeats the note's title. */
export function opensWithTitle(note: VaultRecord, text: string): boolean {
  const heading = leadingHeading(text);
  return heading !== null && isTitleHeading(note, heading);
}
