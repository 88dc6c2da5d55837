// A pane's tab order after a drag or a key moves one tab.

/** `ids` with `id` taken out and put back before `before` (at the end when absent or not found). */
export function moveBefore(ids: readonly string[], id: string, before?: string): string[] {
  if (before === id) return [...ids];
  const rest = ids.filter((other) => other !== id);
  const at = before === undefined ? -1 : rest.indexOf(before);
  rest.splice(at < 0 ? rest.length : at, 0, id);
  return rest;
}

/** `ids` with `id` moved one place left (-1) or right (1); null at either end or when missing. */
export function shiftTab(ids: readonly string[], id: string, by: -1 | 1): string[] | null {
  const from = ids.indexOf(id);
  const to = from + by;
  if (from < 0 || to < 0 || to >= ids.length) return null;
  const next = [...ids];
  next.splice(from, 1);
  next.splice(to, 0, id);
  return next;
}

export const sameOrder = (a: readonly string[], b: readonly string[]): boolean => a.length === b.length && a.every((id, i) => id === b[i]);
