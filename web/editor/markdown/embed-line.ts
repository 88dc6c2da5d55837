// The line that places an attachment or drawing in a note: exactly `![[zelno-attachment:<id>]]`.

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

/** Whether the text may hold an embed line at all; saves looking at every line of bodies that cannot. */
export function mayHoldEmbeds(text: string): boolean {
  return text.includes(PREFIX);
}
