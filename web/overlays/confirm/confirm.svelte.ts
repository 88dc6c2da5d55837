// The one confirmation of a window: a request waits for the user's answer, and every request
// gets one, whether answered, cancelled, replaced by a newer one or left when the host goes.

export interface ConfirmInput {
  label: string;
  placeholder?: string;
  value?: string;
  /** Blocks confirming while the field is blank. */
  required?: boolean;
}

export interface ConfirmRequest {
  title: string;
  text?: string;
  text2?: string;
  input?: ConfirmInput;
  /** The confirm button's label; "Confirm" when not given. */
  confirm?: string;
  danger?: boolean;
  /** A third choice beside cancelling and confirming. */
  alt?: { label: string; value: string };
}

/**
 * `ok` is true only for the confirm button, with the input's text as `value` when there is a
 * field; the third choice answers `ok: false` with its `alt` value, so a caller that ignores
 * it does nothing.
 */
export interface ConfirmResult {
  ok: boolean;
  value?: string;
  alt?: string;
}

export interface PendingConfirm {
  id: number;
  request: ConfirmRequest;
}

interface Waiting extends PendingConfirm {
  resolve: (result: ConfirmResult) => void;
}

let lastId = 0;
let hosts = 0;
let waiting: Waiting | null = null;

class ConfirmState {
  /** What the host shows. */
  current = $state.raw<PendingConfirm | null>(null);
}

export const confirmation = new ConfirmState();

function finish(result: ConfirmResult): void {
  const ended = waiting;
  waiting = null;
  confirmation.current = null;
  ended?.resolve(result);
}

/** Asks the user; a newer request cancels this one. Without a host there is no one to ask. */
export function confirm(request: ConfirmRequest): Promise<ConfirmResult> {
  finish({ ok: false });
  if (hosts === 0) return Promise.resolve({ ok: false });
  return new Promise((resolve) => {
    const id = ++lastId;
    waiting = { id, request, resolve };
    confirmation.current = { id, request };
  });
}

/** The host's answer to request `id`; an answer to a request already gone is ignored. */
export function answerConfirm(id: number, result: ConfirmResult): void {
  if (waiting?.id === id) finish(result);
}

/** The host says it is there; the function returned says it went, cancelling what it showed. */
export function attachConfirmHost(): () => void {
  hosts += 1;
  let attached = true;
  return () => {
    if (!attached) return;
    attached = false;
    hosts -= 1;
    if (hosts === 0) finish({ ok: false });
  };
}
