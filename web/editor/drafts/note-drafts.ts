// This window's note drafts: one registry, write gate and body writer per unlocked vault, and
// flush all, which every vault-wide action runs first.
import { getContext, setContext } from "svelte";
import { newId } from "../../core/index";
import { app } from "../../frame/app-store.svelte";
import { dispatch } from "../../frame/dispatch";
import { createBodyWriter, dispatchBodySend, type BodyWriter } from "./body-writer";
import { createDraftRegistry, type DraftRegistry } from "./draft-registry";
import { flushAll } from "./flush-all";
import { createWriteGate, type WriteGate } from "./write-gate";

export interface NoteDrafts {
  registry: DraftRegistry;
  gate: WriteGate;
  writer: BodyWriter;
  /** Adds a save that flush all runs first; returns its removal. */
  addSaver(save: () => unknown): () => void;
  /** Stores every draft, then runs `idle`; rejects with the message to show. */
  flushAll(idle: () => unknown): Promise<void>;
}

export function createNoteDrafts(): NoteDrafts {
  const writer = createBodyWriter(dispatchBodySend(dispatch));
  // A session of its own per unlocked backend: a draft never outlives the vault it was typed in.
  const channel = `vault:${newId()}`;
  const registry = createDraftRegistry({
    channel,
    send: (id, body, base) => writer.save(id, body, base),
    stored: (id) => (app.state.get(id) ? app.state.bodyOf(id) : undefined),
  });
  const gate = createWriteGate();
  const savers = new Set<() => unknown>();
  return {
    registry,
    gate,
    writer,
    addSaver(save) {
      savers.add(save);
      return () => savers.delete(save);
    },
    flushAll: (idle) =>
      flushAll({
        registry,
        gate,
        savers,
        // Leaving a body editor starts its finish; focus elsewhere stays, so a dialog opened
        // after the flush can give it back.
        blur: () => {
          const focused = document.activeElement;
          if (focused instanceof HTMLElement && focused.closest("[data-editor]")) focused.blur();
        },
        idle,
      }),
  };
}

const KEY = Symbol("note-drafts");

export function provideNoteDrafts(drafts: NoteDrafts): void {
  setContext(KEY, drafts);
}

export function noteDrafts(): NoteDrafts {
  const drafts = getContext<NoteDrafts | undefined>(KEY);
  if (!drafts) throw new Error("Note drafts are kept by the unlocked window");
  return drafts;
}
