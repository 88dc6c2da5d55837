// Saves one note's text while it is typed: after a pause, soon after the editor is left, and
// at once when the window must be flushed. One save is in flight at a time; a refused save
// keeps the text and says why.
import { contentHash } from "../../core/index";

export const TYPING_PAUSE_MS = 500;
export const LEAVE_DELAY_MS = 150;

export interface BodySaverOptions {
  /** The stored text the editor starts from. */
  stored: string;
  /** Stores `body` when the stored text still hashes to `base`; rejects with the refusal. */
  send: (body: string, base: string) => Promise<void>;
  /** A refusal's message, shown once per failed save. */
  onError: (message: string) => void;
  setTimer?: (run: () => void, ms: number) => unknown;
  clearTimer?: (handle: unknown) => void;
}

export class BodySaver {
  /** What the store holds as far as this saver knows. */
  #stored: string;
  #latest: string;
  #timer: unknown = null;
  #running: Promise<void> | null = null;
  #failure: Error | null = null;
  readonly #options: BodySaverOptions;
  readonly #setTimer: (run: () => void, ms: number) => unknown;
  readonly #clearTimer: (handle: unknown) => void;

  constructor(options: BodySaverOptions) {
    this.#options = options;
    this.#stored = options.stored;
    this.#latest = options.stored;
    this.#setTimer = options.setTimer ?? ((run, ms) => setTimeout(run, ms));
    this.#clearTimer = options.clearTimer ?? ((handle) => clearTimeout(handle as ReturnType<typeof setTimeout>));
  }

  get dirty(): boolean {
    return this.#latest !== this.#stored;
  }

  get text(): string {
    return this.#latest;
  }

  input(text: string): void {
    this.#latest = text;
    this.#failure = null;
    this.#schedule(TYPING_PAUSE_MS);
  }

  left(): void {
    if (this.dirty) this.#schedule(LEAVE_DELAY_MS);
  }

  /**
   * The stored text changed elsewhere (a rename rewrote the heading). A saver with nothing
   * unsaved takes it and answers true; one with unsaved text keeps its own.
   */
  adopt(stored: string): boolean {
    if (this.dirty || this.#running) return false;
    this.#stored = stored;
    this.#latest = stored;
    return true;
  }

  /** Resolves once the latest text is stored; rejects with the refusal when it cannot be. */
  async flush(): Promise<void> {
    this.#cancel();
    await this.#save();
    if (this.#failure) throw this.#failure;
  }

  /** Drops the timer; what is unsaved stays for a flush. */
  dispose(): void {
    this.#cancel();
  }

  #schedule(ms: number): void {
    this.#cancel();
    this.#timer = this.#setTimer(() => {
      this.#timer = null;
      void this.#save();
    }, ms);
  }

  #cancel(): void {
    if (this.#timer !== null) this.#clearTimer(this.#timer);
    this.#timer = null;
  }

  #save(): Promise<void> {
    if (!this.#running) {
      this.#running = this.#drain().finally(() => (this.#running = null));
    }
    return this.#running;
  }

  // Typing during a save is saved by the next round, based on what the first one stored.
  async #drain(): Promise<void> {
    while (this.dirty) {
      const body = this.#latest;
      try {
        await this.#options.send(body, contentHash(this.#stored));
        this.#stored = body;
        this.#failure = null;
      } catch (error) {
        this.#failure = error instanceof Error ? error : new Error(String(error));
        this.#options.onError(this.#failure.message || "Could not save this note");
        return;
      }
    }
  }
}
