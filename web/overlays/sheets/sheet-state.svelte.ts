// The open sheet lives in the address (`sheet` query parameter), so Back closes it and a reload
// keeps it. Opening and closing go through the window's router; this module remembers what the
// address cannot: who opened the first sheet, whether its entry was pushed, and unsaved input.
import { pageRouter } from "../../frame/routes/page-router";
import type { Router } from "../../frame/routes/router.svelte";
import { toast } from "../../frame/toasts.svelte";
import { formatSheetAddress, parseSheetAddress, type SheetArgs, type SheetArgsInput } from "./sheet-address";

export const DRAFT_DISCARDED = "Draft discarded";

/** What the sheet host hands every sheet component. */
export interface SheetProps {
  kind: string;
  args: SheetArgs;
  address: string;
  close: () => void;
  /** The input this address held when it was last discarded, for the sheet to restore. */
  draft?: unknown;
  /** Marks the sheet's input unsaved (with a function that copies it) or saved again. */
  setDirty: (dirty: boolean, snapshot?: () => unknown) => void;
}

export interface DiscardedDraft {
  address: string;
  snapshot: unknown;
}

class SheetState {
  /** The open sheet has unsaved input. */
  dirty = $state(false);
  discarded = $state.raw<DiscardedDraft | null>(null);
}

export const sheetState = new SheetState();

let snapshot: (() => unknown) | null = null;
let opener: HTMLElement | null = null;
// The open sheet's history entry was pushed by `openSheet`, so Back leaves it.
let pushed = false;
// Going back is asynchronous: until the address changes, a second close must not go back again.
let closing: string | null = null;

function focused(): HTMLElement | null {
  if (typeof document === "undefined") return null;
  const active = document.activeElement;
  return active instanceof HTMLElement && active !== document.body ? active : null;
}

function addressOf(router: Router): string | null {
  return router.loc.query.get("sheet") || null;
}

/** The address of the open sheet, or null. */
export function openSheetAddress(): string | null {
  const router = pageRouter();
  return router ? addressOf(router) : null;
}

export function sheetOpen(): boolean {
  return openSheetAddress() !== null;
}

/** Discards the open sheet's unsaved input, offering it back for a while. */
function discard(address: string): void {
  if (!sheetState.dirty) return;
  let copy: unknown;
  try {
    copy = snapshot?.();
  } catch {
    copy = undefined;
  }
  sheetState.discarded = { address, snapshot: copy };
  setDirty(false);
  toast(DRAFT_DISCARDED, {
    action: {
      label: "Undo",
      run: () => {
        const { kind, args } = parseSheetAddress(address);
        openSheet(kind, args);
      },
    },
  });
}

export function setDirty(dirty: boolean, copy?: () => unknown): void {
  sheetState.dirty = dirty;
  snapshot = dirty ? (copy ?? null) : null;
}

/** Opens a sheet: a new history entry when none is open, in place of the open one otherwise. */
export function openSheet(kind: string, args?: SheetArgsInput): void {
  const router = pageRouter();
  if (!router) return;
  const address = formatSheetAddress(kind, args);
  const current = closing ? null : addressOf(router);
  if (current === address) return;
  if (current) discard(current);
  else {
    opener = focused();
    pushed = true;
  }
  setDirty(false);
  closing = null;
  router.setQuery({ sheet: address }, { replace: current !== null });
}

/** Closes the open sheet: back when its entry was pushed and back is possible, else in place. */
export function closeSheet(): void {
  const router = pageRouter();
  if (!router) return;
  const current = addressOf(router);
  if (!current || current === closing) return;
  discard(current);
  const back = pushed && router.state.canBack;
  pushed = false;
  if (back) {
    closing = current;
    router.back();
  } else {
    closing = null;
    router.setQuery({ sheet: null }, { replace: true });
  }
}

/**
 * The host tells of every change of the address, however it came (Back, a link, a reload):
 * input left behind unsaved is discarded with its toast, and the opener is remembered or handed
 * back. Returns the element focus should go back to when the last sheet went.
 */
export function sheetAddressChanged(previous: string | null, next: string | null): HTMLElement | null {
  if (previous === next) return null;
  closing = null;
  if (previous) discard(previous);
  else opener ??= focused();
  if (next) return null;
  pushed = false;
  const back = opener;
  opener = null;
  return back;
}

/** The draft discarded at this address, handed over once. */
export function takeDraft(address: string): unknown {
  const draft = sheetState.discarded;
  if (!draft || draft.address !== address) return undefined;
  sheetState.discarded = null;
  return draft.snapshot;
}
