// Toasts: short confirmations at the foot of the window, at most three at a time.
export const TOAST_MS = 6000;
export const RESUME_FLOOR_MS = 800;
export const MAX_TOASTS = 3;

export interface ToastAction {
  label: string;
  run: () => void;
}

export interface ToastItem {
  id: number;
  text: string;
  /** Emphasised where it occurs in the text. */
  name?: string;
  /** Offers Undo of this transaction. */
  undoTx?: string;
  action?: ToastAction;
  tone?: "error";
}

export interface ToastOptions {
  name?: string;
  undoTx?: string;
  action?: ToastAction;
  tone?: "error";
  ms?: number;
}

interface Timer {
  remaining: number;
  started: number;
  handle: ReturnType<typeof setTimeout> | undefined;
}

let lastId = 0;
const timers = new Map<number, Timer>();

export const toasts = $state<{ items: ToastItem[] }>({ items: [] });

function start(id: number, ms: number): void {
  const timer = timers.get(id);
  if (!timer) return;
  timer.remaining = ms;
  timer.started = Date.now();
  timer.handle = setTimeout(() => dismiss(id), ms);
}

/** Shows a toast; the id lets the caller dismiss it early. */
export function toast(text: string, options: ToastOptions = {}): number {
  const id = ++lastId;
  const item: ToastItem = { id, text };
  if (options.name && text.includes(options.name)) item.name = options.name;
  if (options.undoTx !== undefined) item.undoTx = options.undoTx;
  if (options.action) item.action = options.action;
  if (options.tone) item.tone = options.tone;
  const items = [...toasts.items, item];
  while (items.length > MAX_TOASTS) {
    const oldest = items.shift();
    if (oldest) stop(oldest.id);
  }
  toasts.items = items;
  timers.set(id, { remaining: 0, started: 0, handle: undefined });
  start(id, options.ms ?? TOAST_MS);
  return id;
}

function stop(id: number): void {
  const timer = timers.get(id);
  if (timer?.handle !== undefined) clearTimeout(timer.handle);
  timers.delete(id);
}

export function dismiss(id: number): void {
  stop(id);
  if (toasts.items.some((item) => item.id === id)) toasts.items = toasts.items.filter((item) => item.id !== id);
}

/** Holds the toast while the pointer or focus is on it. */
export function pause(id: number): void {
  const timer = timers.get(id);
  if (!timer || timer.handle === undefined) return;
  clearTimeout(timer.handle);
  timer.handle = undefined;
  timer.remaining -= Date.now() - timer.started;
}

export function resume(id: number): void {
  const timer = timers.get(id);
  if (!timer || timer.handle !== undefined) return;
  start(id, Math.max(timer.remaining, RESUME_FLOOR_MS));
}
