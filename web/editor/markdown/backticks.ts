// Code spans close at the next backtick run of exactly the same length. Every run of a text is
// listed once, by length, so finding a closer never searches the same stretch twice, whatever
// mix of run lengths the text holds.

export class BacktickRuns {
  readonly #byLength = new Map<number, number[]>();

  constructor(text: string) {
    let at = text.indexOf("`");
    while (at >= 0) {
      let end = at + 1;
      while (end < text.length && text.charCodeAt(end) === 96) end++;
      const length = end - at;
      const starts = this.#byLength.get(length);
      if (starts) starts.push(at);
      else this.#byLength.set(length, [at]);
      at = text.indexOf("`", end);
    }
  }

  /** Start of the first whole run of exactly `length` backticks at or after `from`, else -1. */
  next(length: number, from: number): number {
    const starts = this.#byLength.get(length);
    if (!starts) return -1;
    let lo = 0;
    let hi = starts.length;
    while (lo < hi) {
      const mid = (lo + hi) >>> 1;
      if (starts[mid]! < from) lo = mid + 1;
      else hi = mid;
    }
    return lo < starts.length ? starts[lo]! : -1;
  }
}

/** Length of the backtick run starting at `i`. */
export function runLength(text: string, i: number, code: number): number {
  let end = i;
  while (end < text.length && text.charCodeAt(end) === code) end++;
  return end - i;
}
