// Pins are the only tab state kept across restarts, so what comes back from
// the stored preference is taken on trust only as far as its shape goes.

const PINNED_ID = /^[a-z]+:\S{1,200}$/u;

export function readPinned(value: unknown): string[] {
  if (!Array.isArray(value)) return [];
  const kept = new Set<string>();
  for (const entry of value) {
    if (typeof entry === "string" && PINNED_ID.test(entry)) kept.add(entry);
  }
  return [...kept];
}
