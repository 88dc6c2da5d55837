// The one reactive object the whole front end reads: the current vault state and
// the facts of the running window.
import { type VaultState, emptyVaultState } from "../core/index";

export interface BackendStatus {
  online: boolean;
  /** Changes waiting to be written. */
  pending: number;
  locked: boolean;
  /** Name of the storage channel, empty until a backend is active. */
  channel: string;
}

export interface Notice {
  id: string;
  text: string;
}

export const PHONE_BELOW = 761;
export const RAIL_BELOW = 1000;

export class AppStore {
  // Raw: a vault state is immutable and large, and must never be proxied.
  #state = $state.raw<VaultState>(emptyVaultState());
  /** Counts replacements of `state` by a different object. */
  version = $state(0);
  ready = $state(false);
  /** Local wall-clock time, refreshed by the app clock. */
  now = $state("2026-01-01T00:00:00");
  readonly today = $derived(this.now.slice(0, 10));
  width = $state(1512);
  readonly phone = $derived(this.width < PHONE_BELOW);
  readonly rail = $derived(this.width >= PHONE_BELOW && this.width < RAIL_BELOW);
  status = $state<BackendStatus>({ online: true, pending: 0, locked: false, channel: "" });
  backendKind = $state("local");
  error = $state<string | null>(null);
  chunkFailed = $state(false);
  notices = $state<Notice[]>([]);

  get state(): VaultState {
    return this.#state;
  }

  /** Setting the very same state again changes nothing, so nothing redraws. */
  set state(next: VaultState) {
    if (next === this.#state) return;
    this.#state = next;
    this.version += 1;
  }
}

export const app = new AppStore();
