// The one open picker. Screens call `openPicker`; the host, mounted once and possibly loaded only
// now, shows `pickers.current`. Keys typed before the picker's field can take them are kept and
// become its first query, so a fast typist loses nothing while the host loads.
import { LAYER_RANKS, layers } from "../../frame/layers/layer-stack";
import type { PickerRequest } from "./picker-request";

export interface OpenPicker {
  readonly request: PickerRequest;
  /** Tells one opening from the next, even of an equal request. */
  readonly serial: number;
}

class PickerState {
  current = $state.raw<OpenPicker | null>(null);
}

export const pickers = new PickerState();

const layer = layers.handle(LAYER_RANKS.picker);
let serial = 0;
let opener: Element | null = null;
let typed = "";
let stopCapture: (() => void) | null = null;

function printable(event: KeyboardEvent): boolean {
  if (event.ctrlKey || event.metaKey || event.altKey || event.isComposing) return false;
  return [...event.key].length === 1;
}

function startCapture(): void {
  stopCapture?.();
  typed = "";
  if (typeof window === "undefined") return;
  const onKey = (event: KeyboardEvent) => {
    if (event.defaultPrevented) return;
    if (event.key === "Backspace" && typed) typed = typed.slice(0, -1);
    else if (printable(event)) typed += event.key;
    else return;
    // The keys belong to the picker, not to the field or the shortcut under it.
    event.preventDefault();
    event.stopImmediatePropagation();
  };
  window.addEventListener("keydown", onKey, true);
  stopCapture = () => {
    window.removeEventListener("keydown", onKey, true);
    stopCapture = null;
  };
}

/** The text typed since the picker was asked for; from now on its field takes the keys. */
export function takeTypedAhead(): string {
  stopCapture?.();
  const text = typed;
  typed = "";
  return text;
}

function focusAdrift(): boolean {
  const active = document.activeElement;
  return !active || active === document.body || !active.isConnected;
}

function finish(entry: OpenPicker, returnFocus: boolean): void {
  if (pickers.current !== entry) return;
  pickers.current = null;
  layer.release();
  stopCapture?.();
  typed = "";
  const back = entry.request.anchor?.isConnected ? entry.request.anchor : opener;
  opener = null;
  entry.request.onclose?.();
  // Once the picker has left the page: focus that went with it goes back where it came from.
  if (returnFocus && typeof requestAnimationFrame !== "undefined") {
    requestAnimationFrame(() => {
      if (focusAdrift() && back?.isConnected) (back as HTMLElement).focus?.();
    });
  }
}

/** Opens a picker in place of any open one; the function returned closes it. */
export function openPicker(request: PickerRequest): () => void {
  const previous = pickers.current;
  const keepOpener = previous ? opener : null;
  if (previous) finish(previous, false);
  opener = keepOpener ?? (typeof document !== "undefined" ? document.activeElement : null);
  const entry: OpenPicker = { request, serial: ++serial };
  pickers.current = entry;
  layer.open(() => finish(entry, true));
  startCapture();
  return () => finish(entry, true);
}

/** Closes the open picker, if any. */
export function closePicker(): void {
  if (pickers.current) finish(pickers.current, true);
}

/** Closes this opening of a picker; a later one stays. */
export function closeOpening(entry: OpenPicker): void {
  finish(entry, true);
}
