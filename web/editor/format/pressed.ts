// The pressed states of the formatting toolbar for a selection.
import type { Selection } from "./format-selection";
import { orderedSelection } from "./format-selection";
import { wrappedAround, wrappedInside } from "./format-text";

const HEADING = /^[ \t]*(#{1,6}) /;

/**
 * `text` is the document or any slice of it that holds the selection (offsets relative to it);
 * `lineText` is the caret's line. Italic counts as pressed only when the text is not bold.
 */
export function pressedStates(text: string, sel: Selection, lineText: string): { bold: boolean; italic: boolean; level: number } {
  const range = orderedSelection(text, sel);
  const bold = wrappedInside(text, range, "**") || wrappedAround(text, range, "**");
  const italic = !bold && (wrappedInside(text, range, "*") || wrappedAround(text, range, "*"));
  return { bold, italic, level: HEADING.exec(lineText)?.[1]!.length ?? 0 };
}
