// Toasts: short confirmations at the foot of the window, at most three at a time.
import { createExpiryTimers } from "./ui/expiry-timers";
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

let lastId = 0;
const timers = createExpiryTimers((id) => dismiss(id), RESUME_FLOOR_MS);

export const toasts = $state<{ items: ToastItem[] }>({ items: [] });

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
    if (oldest) timers.stop(oldest.id);
  }
  toasts.items = items;
  timers.start(id, options.ms ?? TOAST_MS);
  return id;
}

export function dismiss(id: number): void {
  timers.stop(id);
  if (toasts.items.some((item) => item.id === id)) toasts.items = toasts.items.filter((item) => item.id !== id);
}

/** Holds the toast while the pointer or focus is on it. */
export function pause(id: number): void {
  timers.pause(id);
}

export function resume(id: number): void {
  timers.resume(id);
}
