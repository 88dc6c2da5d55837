// The rail's order is a stored preference; anything stored that does not name every tool
// exactly once is not trusted, so the rail can never lose or double a button.

export const RAIL_IDS = ["new-tab", "search", "recent", "bookmarks", "files", "theme", "settings", "lock"] as const;
export type RailId = (typeof RAIL_IDS)[number];
export type RailArea = "top" | "bottom";
export interface RailOrder {
  top: RailId[];
  bottom: RailId[];
}

/** Drawn on its own at the very bottom, never moved. */
export const RAIL_LOCK: RailId = "lock";

const KNOWN: ReadonlySet<string> = new Set(RAIL_IDS);

export function defaultRail(): RailOrder {
  return { top: ["new-tab", "search", "recent", "bookmarks", "files"], bottom: ["theme", "settings", "lock"] };
}

export function isRailId(value: unknown): value is RailId {
  return typeof value === "string" && KNOWN.has(value);
}

export function readRail(value: unknown): RailOrder {
  if (!value || typeof value !== "object") return defaultRail();
  const { top, bottom } = value as { top?: unknown; bottom?: unknown };
  if (!Array.isArray(top) || !Array.isArray(bottom)) return defaultRail();
  const all: unknown[] = [...top, ...bottom];
  if (!all.every(isRailId) || new Set(all).size !== all.length) return defaultRail();
  const rail: RailOrder = { top: [...top] as RailId[], bottom: [...bottom] as RailId[] };
  if (all.length === RAIL_IDS.length) return rail;
  // Stored before the New note tool existed: it goes just before search.
  if (all.length === RAIL_IDS.length - 1 && !all.includes("new-tab")) {
    const area = rail.top.includes("search") ? rail.top : rail.bottom;
    area.splice(area.indexOf("search"), 0, "new-tab");
    return rail;
  }
  return defaultRail();
}

/**
 * The rail with `id` taken out of both areas and put into `area` before `before`, or at the
 * end of it (still above the lock) when `before` is missing or not there.
 */
export function moveRailTool(rail: RailOrder, id: RailId, area: RailArea, before?: RailId | null): RailOrder {
  if (id === RAIL_LOCK || !isRailId(id) || before === id) return { top: [...rail.top], bottom: [...rail.bottom] };
  const next: RailOrder = { top: rail.top.filter((other) => other !== id), bottom: rail.bottom.filter((other) => other !== id) };
  const list = next[area];
  let at = before ? list.indexOf(before) : -1;
  if (at < 0) at = list.includes(RAIL_LOCK) ? list.indexOf(RAIL_LOCK) : list.length;
  list.splice(at, 0, id);
  return next;
}

/** The two groups as drawn: the lock is left out of both, to be drawn alone below them. */
export function drawnRail(rail: RailOrder): RailOrder {
  return { top: rail.top.filter((id) => id !== RAIL_LOCK), bottom: rail.bottom.filter((id) => id !== RAIL_LOCK) };
}
