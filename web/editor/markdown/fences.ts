// Fenced code: the block parser and link extraction open and close fences by the same rules.

export interface Fence {
  /** "`" or "~". */
  ch: string;
  /** Length of the opening run. */
  length: number;
  /** The info word (may be empty). */
  lang: string;
}

const FENCE_OPEN = /^ {0,3}(`{3,}|~{3,}) *([A-Za-z0-9_+-]*)/;

/** The fence this line opens, or null. */
export function fenceOpen(line: string): Fence | null {
  const m = FENCE_OPEN.exec(line);
  return m ? { ch: m[1]![0]!, length: m[1]!.length, lang: m[2]! } : null;
}

/** Whether this line, trimmed, is a run of the fence's character at least as long as its opening. */
export function closesFence(line: string, fence: Fence): boolean {
  const text = line.trim();
  if (text.length < fence.length || text[0] !== fence.ch) return false;
  const code = fence.ch.charCodeAt(0);
  for (let k = 1; k < text.length; k++) if (text.charCodeAt(k) !== code) return false;
  return true;
}

/** Follows fences through the lines of a text, given in order. */
export class FenceTracker {
  #open: Fence | null = null;

  /** Whether this line is code: a fence line or a line inside a fence. */
  isCode(line: string): boolean {
    if (this.#open) {
      if (closesFence(line, this.#open)) this.#open = null;
      return true;
    }
    this.#open = fenceOpen(line);
    return this.#open !== null;
  }
}
