export interface ActivityEntry {
  verb: string;
  /** Id of the record the entry is about. */
  subject: string;
  text: string;
  /** Id of the op call that wrote it. */
  tx: string;
  /** Local wall-clock time, YYYY-MM-DDTHH:MM:SS. */
  at: string;
  actor: string;
}

export const MAX_ACTIVITY = 5000;
const COALESCE_MS = 5 * 60 * 1000;

// Wall-clock texts are read as if they were universal time, so every day has 24 hours.
function wallClock(text: unknown): number | undefined {
  if (typeof text !== "string") return undefined;
  const m = /^(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2}))?)?$/.exec(text);
  if (!m) return undefined;
  return Date.UTC(Number(m[1]), Number(m[2]) - 1, Number(m[3]), Number(m[4] ?? 0), Number(m[5] ?? 0), Number(m[6] ?? 0));
}

function coalesces(last: ActivityEntry, next: ActivityEntry): boolean {
  if (last.verb !== "edited" || next.verb !== "edited") return false;
  if (last.subject !== next.subject || last.actor !== next.actor || last.text !== next.text) return false;
  const from = wallClock(last.at);
  const to = wallClock(next.at);
  return from !== undefined && to !== undefined && to >= from && to - from < COALESCE_MS;
}

/** Appends entries; repeated edits of one record within five minutes keep only the latest. */
export function mergeActivity(existing: readonly ActivityEntry[], incoming: readonly ActivityEntry[]): ActivityEntry[] {
  const out = existing.slice();
  for (const entry of incoming) {
    const last = out[out.length - 1];
    if (last && coalesces(last, entry)) out[out.length - 1] = entry;
    else out.push(entry);
  }
  return out.length > MAX_ACTIVITY ? out.slice(out.length - MAX_ACTIVITY) : out;
}
