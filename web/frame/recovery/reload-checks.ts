// What may hold back the reload after a part of the app failed to load: each feature that
// keeps something a reload would lose (a draft, an open sheet, the lock screen) adds a check.

/** True while reloading now would lose nothing this feature holds. */
export type ReloadCheck = () => boolean;

const checks = new Set<ReloadCheck>();

/** Returns the function that takes the check away again. */
export function addReloadCheck(check: ReloadCheck): () => void {
  checks.add(check);
  return () => {
    checks.delete(check);
  };
}

export function reloadChecks(): readonly ReloadCheck[] {
  return [...checks];
}
