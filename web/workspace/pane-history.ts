// The back and forward history of a second or third pane.

export const PANE_HISTORY_LIMIT = 100;

/** Tells which entries back and forward pass over (shown in another pane, no longer active). */
export type SkipEntry = (id: string) => boolean;

export interface PaneHistory {
  /** The entry the pane is at, or null before the first push. */
  readonly current: string | null;
  /** Records a tab the pane shows (not by back or forward), cutting off the forward part. */
  push(id: string): void;
  /** Moves to the nearest earlier entry worth showing and returns it, or returns null and stays. */
  back(skip?: SkipEntry): string | null;
  /** Moves to the nearest later entry worth showing and returns it, or returns null and stays. */
  forward(skip?: SkipEntry): string | null;
  canBack(skip?: SkipEntry): boolean;
  canForward(skip?: SkipEntry): boolean;
}

export function createPaneHistory(limit = PANE_HISTORY_LIMIT): PaneHistory {
  let entries: string[] = [];
  let at = -1;

  // Entries equal to the one shown are passed over as well: stepping onto them changes nothing.
  function find(direction: 1 | -1, skip: SkipEntry | undefined): number {
    const here = entries[at];
    for (let i = at + direction; i >= 0 && i < entries.length; i += direction) {
      const id = entries[i]!;
      if (id !== here && !skip?.(id)) return i;
    }
    return -1;
  }

  function go(direction: 1 | -1, skip: SkipEntry | undefined): string | null {
    const i = find(direction, skip);
    if (i < 0) return null;
    at = i;
    return entries[i]!;
  }

  return {
    get current() {
      return entries[at] ?? null;
    },
    push(id) {
      // Showing the same tab again (a refresh, a re-selection) keeps the forward part.
      if (entries[at] === id) return;
      entries = entries.slice(0, at + 1);
      entries.push(id);
      if (entries.length > limit) entries = entries.slice(entries.length - limit);
      at = entries.length - 1;
    },
    back: (skip) => go(-1, skip),
    forward: (skip) => go(1, skip),
    canBack: (skip) => find(-1, skip) >= 0,
    canForward: (skip) => find(1, skip) >= 0,
  };
}
