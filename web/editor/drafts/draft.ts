// One note's typed text, kept in memory apart from the vault until the store accepts it.
// Typing only swaps a reference and bumps a counter; hashing waits until a save is sent.
import { contentHash } from "../../core/index";

export type SendResult = { ok: true } | { ok: false; message?: string };
/** Stores `body` when the stored body still hashes to `base`. May throw. */
export type BodySend = (id: string, body: string, base: string) => Promise<SendResult>;
/** A flush's result for the ticket that ran it. */
export type FlushOutcome = "completed" | "failed" | "cancelled";
export type OutsideChange = "same" | "adopted" | "theirs";

export const SAVE_FAILED = "Kora could not save this note.";

// A save hashes the text it sends and, once accepted, the same text again as the new base;
// the writer hashes it once more as the base of a merged save. One remembered pair spares both.
let hashedText: string | null = null;
let hashedValue = "";

/** The content hash of a text, remembered for the text hashed last. */
export function hashOf(text: string): string {
  if (text !== hashedText) {
    hashedValue = contentHash(text);
    hashedText = text;
  }
  return hashedValue;
}

export function messageOf(error: unknown): string {
  if (error instanceof Error && error.message) return error.message;
  if (typeof error === "string" && error) return error;
  return SAVE_FAILED;
}

/** What a draft needs from its registry. */
export interface DraftHost {
  notify(draft: Draft): void;
  send: BodySend;
  /** The body the current vault state holds for a note. */
  stored(id: string): string | undefined;
}

export class Draft {
  readonly channel: string;
  readonly id: string;
  readonly title: string;
  body: string;
  sent: string;
  base: string;
  error = "";
  sending: string | null = null;
  pending: Promise<FlushOutcome> | null = null;
  revision = 0;
  owner = 0;
  active = false;
  mounted = false;
  renameHeading = false;
  naming: Promise<unknown> | null = null;
  readonly #host: DraftHost;
  /** Bumped whenever `sent` is set from outside a save, so a late answer does not undo it. */
  #rebases = 0;

  constructor(host: DraftHost, channel: string, id: string, text: string, base: string, title: string) {
    this.#host = host;
    this.channel = channel;
    this.id = id;
    this.title = title || "Note";
    this.body = text;
    this.sent = text;
    this.base = base;
  }

  get dirty(): boolean {
    return this.body !== this.sent;
  }

  claim(): number {
    this.owner += 1;
    this.active = true;
    this.mounted = true;
    this.#host.notify(this);
    return this.owner;
  }

  owns(lease: number): boolean {
    return this.active && lease === this.owner;
  }

  detach(lease: number): void {
    if (lease !== this.owner || !this.mounted) return;
    this.mounted = false;
    this.#host.notify(this);
  }

  release(lease: number): void {
    if (lease !== this.owner || !this.active) return;
    this.active = false;
    this.mounted = false;
    this.#host.notify(this);
  }

  /** Takes the editor's text; only the owner may. */
  edit(lease: number, text: string): boolean {
    if (!this.owns(lease)) return false;
    this.body = text;
    this.revision += 1;
    this.#host.notify(this);
    return true;
  }

  /** Sets the text known to be stored, such as another window's text the user chose to build on. */
  rebase(text: string): void {
    this.sent = text;
    this.base = hashOf(text);
    this.error = "";
    this.#rebases += 1;
    this.#host.notify(this);
  }

  markRenameHeading(): void {
    if (this.renameHeading) return;
    this.renameHeading = true;
    this.#host.notify(this);
  }

  /** Holds `naming` while a title rename started by this draft runs. */
  async renaming<T>(run: () => Promise<T>): Promise<T> {
    const job = run();
    this.naming = job;
    this.#host.notify(this);
    try {
      return await job;
    } finally {
      if (this.naming === job) {
        this.naming = null;
        this.#host.notify(this);
      }
    }
  }

  /**
   * The stored body changed. "same": it is what this draft stored or is storing. "adopted": the
   * draft takes it as stored (it holds that very text, or has nothing unsaved). "theirs": the
   * draft keeps unsaved text of its own.
   */
  outside(source: string): OutsideChange {
    if (source === this.sent || source === this.sending) return "same";
    const clean = !this.dirty && this.pending === null;
    if (source !== this.body && !clean) return "theirs";
    this.body = source;
    this.rebase(source);
    return "adopted";
  }

  async flush(lease: number, final: boolean, stillValid?: () => boolean, send?: BodySend): Promise<boolean> {
    return (await this.save(lease, final, stillValid, send)) === "completed";
  }

  /** The flush, answering why it stopped: the ticket that runs it settles with this. */
  async save(lease: number, final: boolean, stillValid: () => boolean = () => true, send: BodySend = this.#host.send): Promise<FlushOutcome> {
    const revision = this.revision;
    while (this.pending) {
      if ((await this.pending) !== "completed") return "failed";
    }
    if (!this.owns(lease) || !stillValid()) return "cancelled";
    if (!final && revision !== this.revision) return "completed";
    if (!this.dirty) {
      if (this.error) {
        this.error = "";
        this.#host.notify(this);
      }
      return "completed";
    }
    const text = this.body;
    this.sending = text;
    const pending = this.#send(text, send);
    this.pending = pending;
    this.#host.notify(this);
    if ((await pending) !== "completed") return "failed";
    if (final && this.dirty) return this.save(lease, true, stillValid, send);
    return "completed";
  }

  async #send(text: string, send: BodySend): Promise<FlushOutcome> {
    const rebases = this.#rebases;
    let error = "";
    try {
      // Called a microtask later, so that `pending` is set before even a synchronous failure settles it.
      const answer = await Promise.resolve().then(() => send(this.id, text, this.base));
      // A refusal of text the store already holds (stored elsewhere, or by an earlier save
      // whose answer was lost) leaves nothing unsaved.
      if (!answer.ok && this.#host.stored(this.id) !== text) error = answer.message || SAVE_FAILED;
    } catch (thrown) {
      error = messageOf(thrown);
    }
    // Taking the store's text meanwhile made the refused text moot when nothing else is unsaved.
    if (error && rebases !== this.#rebases && !this.dirty) error = "";
    if (!error && rebases === this.#rebases) {
      this.sent = text;
      this.base = hashOf(text);
    }
    this.error = error;
    this.pending = null;
    this.sending = null;
    this.#host.notify(this);
    return error ? "failed" : "completed";
  }
}
