// What a new note is called, and whether a note's text repeats its title.
import { PAGE_TYPES, noteTitle, type VaultRecord, type VaultState } from "../../core/index";
import { isTitleHeading, leadingHeading } from "../../editor/index";
import { nextUntitledTitle } from "../untitled";

function* titlesInUse(state: VaultState): Generator<string> {
  for (const type of PAGE_TYPES) {
    for (const rec of state.recordsOfType(type)) if (typeof rec.title === "string" && rec.title) yield rec.title;
  }
  for (const rec of state.itemsWithFacet("body")) {
    const title = noteTitle(rec);
    if (title) yield title;
  }
}

/** "Untitled", else "Untitled {n}" with the smallest n from 2 that no page holds, archived ones too. */
export function untitledTitle(state: VaultState): string {
  return nextUntitledTitle(titlesInUse(state));
}

/** Whether the text opens with a level-1 heading that repeats the note's title. */
export function opensWithTitle(note: VaultRecord, text: string): boolean {
  const heading = leadingHeading(text);
  return heading !== null && isTitleHeading(note, heading);
}
