// Every note body this window stores goes through here. Per note one call is in flight;
// saves made meanwhile merge into one waiting save of the newest text, based on the text in
// flight, and share its answer.
import type { OpArgs, OpError, OpResult } from "../../core/index";
import { hashOf, messageOf, type BodySend, type SendResult } from "./draft";

export interface BodyWriter {
  save(id: string, body: string, base: string): Promise<SendResult>;
  /** The newest text of the note in flight or waiting, or undefined when none is. */
  latest(id: string): string | undefined;
}

interface Waiting {
  body: string;
  promise: Promise<SendResult>;
  resolve(answer: SendResult): void;
  reject(error: unknown): void;
}

interface Line {
  flying: string;
  waiting: Waiting | null;
}

export function createBodyWriter(send: BodySend): BodyWriter {
  const lines = new Map<string, Line>();

  function start(id: string, body: string, base: string): Promise<SendResult> {
    const line: Line = { flying: body, waiting: null };
    lines.set(id, line);
    const call = Promise.resolve().then(() => send(id, body, base));
    const next = (failure: SendResult | null) => {
      lines.delete(id);
      const waiting = line.waiting;
      if (!waiting) return;
      if (failure) return waiting.resolve(failure);
      start(id, waiting.body, hashOf(line.flying)).then(waiting.resolve, waiting.reject);
    };
    call.then(
      (answer) => next(answer.ok ? null : answer),
      (error) => next({ ok: false, message: messageOf(error) }),
    );
    return call;
  }

  return {
    save(id, body, base) {
      const line = lines.get(id);
      if (!line) return start(id, body, base);
      if (!line.waiting) {
        let resolve!: Waiting["resolve"];
        let reject!: Waiting["reject"];
        const promise = new Promise<SendResult>((yes, no) => ((resolve = yes), (reject = no)));
        line.waiting = { body, promise, resolve, reject };
      }
      line.waiting.body = body;
      return line.waiting.promise;
    },
    latest(id) {
      const line = lines.get(id);
      return line ? (line.waiting?.body ?? line.flying) : undefined;
    },
  };
}

type Dispatch = (op: string, args: OpArgs, options: { quiet?: boolean; onError?: (error: OpError) => void }) => Promise<OpResult | undefined>;

/** `body.set` run quietly through the screens' dispatch; a call queued for later counts as stored. */
export function dispatchBodySend(dispatch: Dispatch): BodySend {
  return async (id, body, base) => {
    let message: string | undefined;
    const result = await dispatch("body.set", { id, body, base }, { quiet: true, onError: (error) => (message = error.message) });
    if (result) return { ok: true };
    return message ? { ok: false, message } : { ok: false };
  };
}
