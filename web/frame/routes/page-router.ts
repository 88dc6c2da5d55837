// The window's router, for overlays that live in the address (the open sheet) and are opened
// from anywhere. The frame installs it while the workspace is mounted.
import type { Router } from "./router.svelte";

let current: Router | null = null;

export function installRouter(router: Router | null): void {
  current = router;
}

export function pageRouter(): Router | null {
  return current;
}
