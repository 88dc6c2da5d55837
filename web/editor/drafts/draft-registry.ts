// The drafts of one page, keyed by vault session and note. A draft nobody holds and that
// has nothing left to store is dropped on the next change.
import { Draft, hashOf, type BodySend, type DraftHost } from "./draft";

export interface DraftRegistryOptions {
  /** The vault session's text; two sessions of different stores never share it. */
  channel: string | (() => string);
  send: BodySend;
  /** The body the current vault state holds for a note. */
  stored: (id: string) => string | undefined;
}

export interface DraftRegistry {
  /** Increased on every change of any draft. */
  readonly version: number;
  readonly channel: string;
  /** The existing draft of the note in this session, or a new one holding `text`. */
  open(id: string, text: string, etag: string | undefined, title: string): Draft;
  find(id: string): Draft | undefined;
  /** Removes a draft nobody holds, saves or renames; true when it went. */
  discard(draft: Draft): boolean;
  /** The drafts of this session, oldest first. */
  list(): Draft[];
  safeToReload(): boolean;
  subscribe(fn: () => void): () => void;
}

const keyOf = (channel: string, id: string) => `${channel}\u0000${id}`;

const kept = (draft: Draft) => draft.active || draft.pending !== null || draft.naming !== null || draft.dirty;

export function createDraftRegistry(options: DraftRegistryOptions): DraftRegistry {
  const drafts = new Map<string, Draft>();
  const listeners = new Set<() => void>();
  const channelOf = typeof options.channel === "function" ? options.channel : () => options.channel as string;
  let version = 0;

  const changed = () => {
    version += 1;
    for (const fn of [...listeners]) fn();
  };
  const host: DraftHost = {
    send: options.send,
    stored: options.stored,
    notify() {
      for (const [key, draft] of drafts) if (!kept(draft)) drafts.delete(key);
      changed();
    },
  };

  return {
    get version() {
      return version;
    },
    get channel() {
      return channelOf();
    },
    open(id, text, etag, title) {
      const channel = channelOf();
      const key = keyOf(channel, id);
      let draft = drafts.get(key);
      if (!draft) {
        draft = new Draft(host, channel, id, text, etag || hashOf(text), title);
        drafts.set(key, draft);
        changed();
      }
      return draft;
    },
    find(id) {
      return drafts.get(keyOf(channelOf(), id));
    },
    discard(draft) {
      if (draft.active || draft.pending || draft.naming) return false;
      const key = keyOf(draft.channel, draft.id);
      if (drafts.get(key) !== draft) return false;
      drafts.delete(key);
      changed();
      return true;
    },
    list() {
      const channel = channelOf();
      return [...drafts.values()].filter((draft) => draft.channel === channel);
    },
    safeToReload() {
      for (const draft of drafts.values()) if (draft.active || draft.pending || draft.dirty) return false;
      return true;
    },
    subscribe(fn) {
      listeners.add(fn);
      return () => listeners.delete(fn);
    },
  };
}
