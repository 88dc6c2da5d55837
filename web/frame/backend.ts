// What the screens submit op calls to. One backend is active per window; dispatch reaches
// it through `activeBackend`, so the store behind it can be swapped without touching callers.
import type { VaultBackend } from "../core/index";

let active: VaultBackend | undefined;

export function setBackend(backend: VaultBackend | undefined): void {
  active = backend;
}

export function activeBackend(): VaultBackend | undefined {
  return active;
}
