// The toolbar's pressed states read from a few characters around the selection, never the
// whole note: bold and italic depend only on the selection's two ends and what touches them.
import { pressedStates } from "../format/pressed";

/** What is read of the document. */
export interface DocReader {
  readonly length: number;
  sliceString(from: number, to: number): string;
}

/** Enough for the wrappers and the star runs next to them. */
const MARGIN = 32;

export function pressedAround(doc: DocReader, sel: { from: number; to: number }, lineText: string): { bold: boolean; italic: boolean; level: number } {
  const from = Math.min(sel.from, sel.to);
  const to = Math.max(sel.from, sel.to);
  const start = Math.max(0, from - MARGIN);
  const end = Math.min(doc.length, to + MARGIN);
  if (to - from <= 4 * MARGIN) {
    return pressedStates(doc.sliceString(start, end), { from: from - start, to: to - start }, lineText);
  }
  // A long selection: its middle is left out, its ends and their surroundings kept.
  const head = doc.sliceString(start, from + MARGIN);
  const tail = doc.sliceString(to - MARGIN, end);
  return pressedStates(head + tail, { from: from - start, to: head.length + MARGIN }, lineText);
}
