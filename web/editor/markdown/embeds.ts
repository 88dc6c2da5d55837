// Finding the embed lines of a body. They are exactly the embed blocks the block parser gives,
// found by its own top-level pass, so the two never disagree about a line.
import { embedLines } from "./block-parser";
import { mayHoldEmbeds } from "./embed-line";
import { eachLine } from "./lines";
import type { Embed } from "./tree";

export { embedText } from "./embed-line";

/** Every embed line, with the offsets of the line's text. */
export function findEmbeds(text: string): Embed[] {
  if (typeof text !== "string" || !mayHoldEmbeds(text)) return [];
  const lines = embedLines(text);
  const found: Embed[] = [];
  let next = 0;
  eachLine(text, (line, start, index) => {
    const embed = lines[next];
    if (embed?.line !== index) return;
    found.push({ id: embed.id, start, end: start + line.length });
    next++;
  });
  return found;
}
