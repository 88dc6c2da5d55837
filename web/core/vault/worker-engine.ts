// The page's side of the vault worker: the same engine and session calls as on the page's own
// thread, each a message. Writes carry only what changed; the worker keeps its own document.
import type { VaultDocument } from "../document/document";
import type {
  OpenOutcome,
  OpenRequest,
  PersistStep,
  Reloaded,
  SealedSession,
  StoredStanding,
  VaultEngine,
} from "./sealed-session";
import { decodePlain } from "./sealed-vault";
import { loadPlain } from "./vault-gate";
import { reviveError, type VaultAnswers, type VaultReply, type VaultRequest } from "./vault-messages";
import { SAVE_FAILED, StoreError } from "./vault-store";

/** A worker, or anything that answers like one. */
export interface VaultPort {
  post(message: VaultRequest & { id: number }): void;
  /** Calls `handler` with every reply; `failed` when the port will never answer again. */
  listen(handler: (reply: VaultReply) => void, failed: (error: Error) => void): void;
  close(): void;
}

export class WorkerVaultEngine implements VaultEngine<WorkerSession> {
  readonly #port: VaultPort;
  readonly #waiting = new Map<number, { resolve: (value: unknown) => void; reject: (error: Error) => void }>();
  #next = 1;
  #broken: Error | null = null;

  constructor(port: VaultPort) {
    this.#port = port;
    port.listen(
      (reply) => {
        const waiting = this.#waiting.get(reply.id);
        if (!waiting) return;
        this.#waiting.delete(reply.id);
        if (reply.ok) waiting.resolve(reply.value);
        else waiting.reject(reviveError(reply.error));
      },
      (error) => {
        this.#broken = error;
        for (const waiting of this.#waiting.values()) waiting.reject(error);
        this.#waiting.clear();
      },
    );
  }

  /** Sends one request; its answer arrives in the order the worker finishes. */
  call<K extends VaultRequest["kind"]>(request: VaultRequest & { kind: K }): Promise<VaultAnswers[K]> {
    if (this.#broken) return Promise.reject(this.#broken);
    const id = this.#next++;
    return new Promise((resolve, reject) => {
      this.#waiting.set(id, { resolve: resolve as (value: unknown) => void, reject });
      try {
        this.#port.post({ ...request, id });
      } catch {
        // A value that cannot cross (a broken batch) fails this call alone.
        this.#waiting.delete(id);
        reject(new StoreError(SAVE_FAILED));
      }
    });
  }

  async open(request: OpenRequest): Promise<OpenOutcome<WorkerSession>> {
    const answer = await this.call({ kind: "open", request });
    if (!answer.ok) return { ok: false, existed: answer.existed, error: reviveError(answer.error) };
    let document: VaultDocument;
    try {
      document = loadPlain(decodePlain(answer.plain)).document;
    } catch (error) {
      return { ok: false, existed: true, error };
    }
    void this.call({ kind: "warm" }).catch(() => undefined);
    return { ok: true, session: new WorkerSession(this, answer.protectedVault, answer.serial), document };
  }

  forget(session: WorkerSession): void {
    void this.call({ kind: "forget", serial: session.serial }).catch(() => undefined);
  }

  standing(session: WorkerSession | null): Promise<StoredStanding> {
    return this.call({ kind: "standing", session: session !== null });
  }

  prove(file: Blob, passphrase: string): Promise<void> {
    return this.call({ kind: "prove", file, passphrase });
  }

  restore(session: WorkerSession | null, keepKey: boolean, at: number): Promise<void> {
    return this.call({ kind: "restore", session: session !== null, keepKey, at });
  }

  close(): void {
    this.#port.close();
  }
}

export class WorkerSession implements SealedSession {
  constructor(
    readonly engine: WorkerVaultEngine,
    public protectedVault: boolean,
    readonly serial: number,
  ) {}

  persist(_document: VaultDocument, step: PersistStep): Promise<void> {
    return this.engine.call({ kind: "persist", step });
  }

  async reload(): Promise<Reloaded | null> {
    const answer = await this.engine.call({ kind: "reload" });
    return answer && { document: loadPlain(decodePlain(answer.plain)).document, differs: answer.differs };
  }

  async protectionOff(): Promise<void> {
    await this.engine.call({ kind: "protection-off" });
    this.protectedVault = false;
  }

  async protectionOn(passphrase: string): Promise<void> {
    await this.engine.call({ kind: "protection-on", passphrase });
    this.protectedVault = true;
  }

  backupText(passphrase: string | null): Promise<string> {
    return this.engine.call({ kind: "backup-text", passphrase });
  }
}
