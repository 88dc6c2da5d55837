// Which overlay Escape closes: the one of highest rank, the newest among equals.

export const LAYER_RANKS = Object.freeze({
  banner: 0,
  sheet: 10,
  lifted: 20,
  palette: 30,
  dialog: 40,
  picker: 50,
  menu: 60,
  tooltip: 70,
});

export type LayerRank = (typeof LAYER_RANKS)[keyof typeof LAYER_RANKS];

interface Entry {
  id: string;
  rank: number;
  close: () => void;
}

export interface LayerHandle {
  /** Puts the overlay on the stack, in place of this handle's previous entry. */
  open(close: () => void): void;
  release(): void;
  readonly isOpen: boolean;
}

export interface LayerStack {
  /** Returns the function that takes the entry off again. */
  register(rank: number, close: () => void): () => void;
  /** Closes the top overlay; false when there was none. */
  closeTop(): boolean;
  handle(rank: number): LayerHandle;
  /** Ids of the open layers, bottom first. */
  readonly ids: readonly string[];
}

export function createLayerStack(): LayerStack {
  let entries: Entry[] = [];
  let count = 0;

  function register(rank: number, close: () => void): () => void {
    const entry = { id: `l${++count}`, rank, close };
    entries = [...entries, entry];
    return () => {
      entries = entries.filter((known) => known !== entry);
    };
  }

  return {
    register,
    closeTop() {
      let top: Entry | undefined;
      for (const entry of entries) if (!top || entry.rank >= top.rank) top = entry;
      if (!top) return false;
      // Taken off first, so a close function that throws cannot leave it stuck on top.
      const chosen = top;
      entries = entries.filter((known) => known !== chosen);
      chosen.close();
      return true;
    },
    handle(rank) {
      let remove: (() => void) | null = null;
      return {
        open(close) {
          remove?.();
          remove = register(rank, () => {
            remove = null;
            close();
          });
        },
        release() {
          remove?.();
          remove = null;
        },
        get isOpen() {
          return remove !== null;
        },
      };
    },
    get ids() {
      return entries.map((entry) => entry.id);
    },
  };
}

/** This page's layer stack. */
export const layers = createLayerStack();
