export type Prefs = Record<string, unknown>;

function validRecent(value: unknown): boolean {
  return Array.isArray(value) && value.length <= 100 && value.every((v) => typeof v === "string");
}

function validUsage(value: unknown): boolean {
  return (
    typeof value === "object" &&
    value !== null &&
    !Array.isArray(value) &&
    Object.values(value).every((v) => typeof v === "number" && Number.isFinite(v))
  );
}

/** Stored preferences without the checked keys whose values are unusable; never fails. */
export function cleanPrefs(prefs: Prefs): Prefs {
  const dropRecent = "recent" in prefs && !validRecent(prefs["recent"]);
  const dropUsage = "usage" in prefs && !validUsage(prefs["usage"]);
  if (!dropRecent && !dropUsage) return prefs;
  const out = { ...prefs };
  if (dropRecent) delete out["recent"];
  if (dropUsage) delete out["usage"];
  return out;
}
