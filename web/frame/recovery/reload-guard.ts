// After a part of the app failed to load, the page reloads itself once, when that loses
// nothing: every 2000 ms it checks, asks the server whether the page is there (past any
// cache), checks again, marks the history entry and reloads. The mark stops a second round
// when the fresh page fails too.
import { isEditable } from "../shortcuts/engine";
import type { ReloadCheck } from "./reload-checks";

export const CHECK_EVERY_MS = 2000;
/** The key in the history entry's state that marks a reload made for this reason. */
export const RELOAD_MARK = "chunkReload";

/** What the guard reads and drives of the window. */
export interface GuardWindow {
  setInterval(run: () => void, ms: number): unknown;
  clearInterval(handle: never): void;
  fetch(url: string, init: { method: "HEAD"; cache: "no-store" }): Promise<{ ok: boolean }>;
  readonly location: { readonly href: string; reload(): void };
  readonly history: { readonly state: unknown; replaceState(state: unknown, unused: string): void };
  readonly navigator: { readonly onLine: boolean };
  readonly document: { readonly activeElement: Element | null };
}

/** How one round ended; `marked` when the page was already reloaded for this reason. */
export type GuardOutcome = "marked" | "unsafe" | "unreachable" | "reloading";

export interface GuardEnv {
  window: GuardWindow;
  /** The vault's connection: online with nothing waiting to be written. */
  status(): { online: boolean; pending: number };
  /** True when no write task is running. */
  writesIdle(): boolean | Promise<boolean>;
  checks(): readonly ReloadCheck[];
  report?(outcome: GuardOutcome): void;
}

export interface ReloadGuard {
  /** Starts the rounds; does nothing when they run already, or the page was reloaded for this. */
  start(): void;
  stop(): void;
  /** Whether a reload would lose nothing right now. */
  safe(): Promise<boolean>;
  readonly running: boolean;
}

export function wasReloadedForThis(state: unknown): boolean {
  return state !== null && typeof state === "object" && (state as Record<string, unknown>)[RELOAD_MARK] === true;
}

/**
 * Whether `promise` settles within a few turns of the microtask queue: a queue with nothing in
 * it answers with an already settled promise, a running task only when it ends.
 */
export async function settlesAtOnce(promise: Promise<unknown>, turns = 16): Promise<boolean> {
  let settled = false;
  const mark = () => {
    settled = true;
  };
  promise.then(mark, mark);
  for (let turn = 0; turn < turns && !settled; turn++) await null;
  return settled;
}

export function createReloadGuard(env: GuardEnv): ReloadGuard {
  const win = env.window;
  let handle: unknown = null;
  let busy = false;
  let done = false;

  function passes(check: ReloadCheck): boolean {
    try {
      return check() === true;
    } catch {
      return false;
    }
  }

  async function safe(): Promise<boolean> {
    const status = env.status();
    if (!win.navigator.onLine || !status.online || status.pending > 0) return false;
    if (isEditable(win.document.activeElement)) return false;
    if (!env.checks().every(passes)) return false;
    try {
      return (await env.writesIdle()) === true;
    } catch {
      return false;
    }
  }

  async function reachable(): Promise<boolean> {
    try {
      return (await win.fetch(win.location.href, { method: "HEAD", cache: "no-store" })).ok;
    } catch {
      return false;
    }
  }

  async function round(): Promise<void> {
    if (busy || done) return;
    busy = true;
    try {
      if (!(await safe())) return env.report?.("unsafe");
      if (!(await reachable())) return env.report?.("unreachable");
      if (done || !(await safe())) return env.report?.("unsafe");
      done = true;
      stop();
      const state = win.history.state;
      const base = state !== null && typeof state === "object" ? state : {};
      win.history.replaceState({ ...base, [RELOAD_MARK]: true }, "");
      env.report?.("reloading");
      win.location.reload();
    } finally {
      busy = false;
    }
  }

  function stop(): void {
    if (handle === null) return;
    win.clearInterval(handle as never);
    handle = null;
  }

  return {
    start() {
      if (handle !== null || done) return;
      if (wasReloadedForThis(win.history.state)) {
        done = true;
        env.report?.("marked");
        return;
      }
      handle = win.setInterval(() => void round(), CHECK_EVERY_MS);
    },
    stop,
    safe,
    get running() {
      return handle !== null;
    },
  };
}
