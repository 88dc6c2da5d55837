// Starts the reload rounds once a part of the app failed to load in this window.
import { app } from "../app-store.svelte";
import { activeBackend } from "../backend";
import { reloadChecks } from "./reload-checks";
import { createReloadGuard, settlesAtOnce, type GuardOutcome, type GuardWindow } from "./reload-guard";

/** True when the active backend has no write task queued or running. */
export function writesIdle(): Promise<boolean> {
  // Only a backend that writes has a queue to wait for.
  const backend = activeBackend();
  if (typeof backend?.idle !== "function") return Promise.resolve(true);
  return settlesAtOnce(backend.idle());
}

export interface RecoveryOptions {
  window?: GuardWindow;
  report?: (outcome: GuardOutcome) => void;
}

/** Returns the function that stops watching (and any rounds running). */
export function installRecovery(options: RecoveryOptions = {}): () => void {
  const guard = createReloadGuard({
    window: options.window ?? (window as unknown as GuardWindow),
    status: () => app.status,
    writesIdle,
    checks: reloadChecks,
    report: options.report,
  });
  const stopWatching = $effect.root(() => {
    $effect(() => {
      if (app.chunkFailed) guard.start();
    });
  });
  return () => {
    stopWatching();
    guard.stop();
  };
}
