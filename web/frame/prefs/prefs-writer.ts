// Stores preference changes in the vault, one write at a time. Only the keys a change touched are
// written, onto what the vault holds now: a merged view carries defaults and, in lock mode, lacks
// stored keys, and handing it over whole would store the one and drop the others.
import { structurallyEqual, type Prefs } from "../../core/index";

export interface PrefsBackend {
  prefs(): Prefs;
  /** Stores the keys that differ between `base` and `next`. */
  savePrefs(next: Prefs, base: Prefs): Promise<void>;
}

export interface PrefsWriter {
  change(next: Prefs, previous: Prefs): void;
  /** Resolves once nothing is pending; retries a failed write once and rejects if it fails again. */
  flush(): Promise<void>;
}

const FALLBACK = "Could not save preferences";

function messageOf(error: unknown): string {
  return error instanceof Error && error.message ? error.message : FALLBACK;
}

export function createPrefsWriter(backend: PrefsBackend, onError: (message: string) => void): PrefsWriter {
  // Key → latest value; undefined removes the stored key.
  let pending = new Map<string, unknown>();
  let failed = false;
  let lastError: unknown;
  let running: Promise<void> | null = null;

  async function write(changes: Map<string, unknown>): Promise<void> {
    const base = backend.prefs();
    const next = { ...base };
    for (const [key, value] of changes) {
      if (value === undefined) delete next[key];
      else next[key] = value;
    }
    await backend.savePrefs(next, base);
  }

  function drain(report: boolean): Promise<void> {
    if (!running && pending.size > 0 && !failed) {
      running = (async () => {
        try {
          while (pending.size > 0 && !failed) {
            const taken = pending;
            pending = new Map();
            try {
              await write(taken);
            } catch (error) {
              failed = true;
              lastError = error;
              // Changes made meanwhile are newer than the ones that failed.
              pending = new Map([...taken, ...pending]);
              if (report) onError(messageOf(error));
            }
          }
        } finally {
          running = null;
        }
      })();
    }
    return running ?? Promise.resolve();
  }

  return {
    change(next, previous) {
      for (const key of new Set([...Object.keys(next), ...Object.keys(previous)])) {
        if (!structurallyEqual(next[key], previous[key])) pending.set(key, next[key]);
      }
      void drain(true);
    },

    async flush() {
      while (running) await running;
      if (!failed) return;
      failed = false;
      await drain(false);
      if (failed) throw lastError;
    },
  };
}
