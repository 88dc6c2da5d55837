import { parseCount } from "../dates/dates";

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

function coalesces(last: ActivityEntry, next: ActivityEntry): boolean {
  if (last.verb !== "edited" || next.verb !== "edited") return false;
  if (last.subject !== next.subject || last.actor !== next.actor || last.text !== next.text) return false;
  // Wall-clock texts, read as if they were universal time.
  const from = typeof last.at === "string" ? parseCount(last.at) : undefined;
  const to = typeof next.at === "string" ? parseCount(next.at) : undefined;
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
