// Which note the interim notes area opens, and what a new one is called.
import { PAGE_TYPES, hasBody, noteTitle, type VaultRecord, type VaultState } from "../../core/index";
import { isTitleHeading, leadingHeading } from "../../editor/index";
import { nextUntitledTitle } from "../../workspace/index";

/** The active note changed last, or undefined when there is none. */
export function latestNote(state: VaultState): VaultRecord | undefined {
  let latest: VaultRecord | undefined;
  for (const rec of state.itemsWithFacet("body")) {
    if (!hasBody(rec) || rec.archived) continue;
    if (!latest || rec.updated > latest.updated) latest = rec;
  }
  return latest;
}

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
