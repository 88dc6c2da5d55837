// The line that places an attachment or drawing in a note: `![[zelno-attachment:<id>]]`, alone
// on its line and outside fenced code.
import { FenceTracker } from "./fences";
import { eachLine } from "./lines";
import type { Embed } from "./tree";

const EMBED_LINE = /^!\[\[zelno-attachment:([a-zA-Z0-9:_-]{1,100})\]\]$/;
const PREFIX = "![[zelno-attachment:";

export function embedText(id: string): string {
  return `${PREFIX}${id}]]`;
}

/** The attachment id of an embed line, or null. */
export function embedIdOf(line: string): string | null {
  if (!line.startsWith(PREFIX)) return null;
  return EMBED_LINE.exec(line)?.[1] ?? null;
}

/** Whether the text may hold an embed line at all; saves walking bodies that cannot. */
export function mayHoldEmbeds(text: string): boolean {
  return text.includes(PREFIX);
}

/** Every embed line outside fenced code, with the offsets of the line's text. */
export function findEmbeds(text: string): Embed[] {
  const found: Embed[] = [];
  if (typeof text !== "string" || !mayHoldEmbeds(text)) return found;
  const fences = new FenceTracker();
  eachLine(text, (line, start) => {
    if (fences.isCode(line)) return;
    const id = embedIdOf(line);
    if (id !== null) found.push({ id, start, end: start + line.length });
  });
  return found;
}
