// The vault as the worker holds it: the window's sealed session and its own copy of the
// document, which follows the page's by the batches each write carries. Heavy work (reading,
// deriving, unsealing, parsing, sealing, writing) happens here, away from the page.
import { documentsDiffer } from "./documents-differ";
import { MainVaultEngine } from "./main-engine";
import { LOCKED_MESSAGE, type OpenRequest, type PersistStep } from "./sealed-session";
import { APP_KIND, decodePlain, parseSealed, unsealBytes } from "./sealed-vault";
import { commitDocument, IndexedDocument, validateCommitted, type CommitFootprint } from "./vault-commit";
import { loadOpened, loadPlain, openSealedText, VaultSession } from "./vault-gate";
import { carryError, type VaultAnswers, type VaultReply, type VaultRequest } from "./vault-messages";
import { StoreError } from "./vault-store";

const NOTHING_TOUCHED: CommitFootprint = { records: new Set(), deleted: new Set(), bodies: new Set(), notebook: false };

/** An answer, and the buffers in it that are handed over to the page rather than copied. */
export interface Handled<T = unknown> {
  value: T;
  transfer?: Transferable[];
}

export class WorkerVault {
  readonly #engine: MainVaultEngine;
  #session: VaultSession | null = null;
  /** The opened vault's bytes, until the worker parses its own copy of them. */
  #unparsed: { session: VaultSession; plain: Uint8Array } | null = null;
  #document: IndexedDocument | null = null;
  #serial = 0;

  constructor(db: IDBDatabase, app = APP_KIND) {
    this.#engine = new MainVaultEngine(db, app);
  }

  #open(): VaultSession {
    if (!this.#session) throw new StoreError(LOCKED_MESSAGE);
    return this.#session;
  }

  async handle(request: VaultRequest): Promise<Handled> {
    switch (request.kind) {
      case "open":
        return this.#opened(request.request);
      case "forget":
        if (request.serial === this.#serial) {
          this.#session = null;
          this.#unparsed = null;
          this.#document = null;
        }
        return { value: undefined };
      case "warm":
        this.#copy();
        return { value: undefined };
      case "persist":
        return { value: await this.#persist(request.step) };
      case "reload": {
        const value = await this.#reload();
        return { value, transfer: value ? [value.plain] : [] };
      }
      case "protection-off":
        return { value: await this.#open().protectionOff() };
      case "protection-on":
        return { value: await this.#open().protectionOn(request.passphrase) };
      case "backup-text":
        return { value: await this.#open().backupText(request.passphrase) };
      case "standing":
        return { value: await this.#engine.standing(request.session ? this.#open() : null) };
      case "prove":
        return { value: await this.#engine.prove(request.file, request.passphrase) };
      case "restore":
        return { value: await this.#engine.restore(request.session ? this.#open() : null, request.keepKey, request.at) };
    }
  }

  async #opened(request: OpenRequest): Promise<Handled<VaultAnswers["open"]>> {
    const serial = ++this.#serial;
    this.#session = null;
    this.#unparsed = null;
    this.#document = null;
    const opened = await openSealedText(this.#engine.db, request, this.#engine.app);
    if (!opened.ok) return { value: { ok: false, existed: opened.existed, error: carryError(opened.error) } };
    const { session, plain } = opened;
    this.#session = session;
    this.#unparsed = { session, plain };
    // The page gets a copy to keep (a copy of bytes costs far less than a copy of the text).
    const handed = plain.slice();
    return {
      value: { ok: true, plain: handed.buffer, protectedVault: session.protectedVault, serial },
      transfer: [handed.buffer],
    };
  }

  /**
   * The worker's own copy of the opened document. It is parsed once the page has parsed its
   * own ("warm"), or by the first write, so the two never compete while the window opens.
   */
  #copy(): IndexedDocument {
    if (!this.#document) {
      const pending = this.#unparsed;
      if (!pending) throw new StoreError(LOCKED_MESSAGE);
      this.#unparsed = null;
      this.#document = new IndexedDocument(loadOpened(pending.session, decodePlain(pending.plain)));
    }
    return this.#document;
  }

  #persist(step: PersistStep): Promise<void> {
    const session = this.#open();
    return session.run(async () => {
      const current = this.#copy();
      let next: IndexedDocument;
      let footprint = NOTHING_TOUCHED;
      if (step.kind === "commit") {
        ({ next, footprint } = commitDocument(current, step.batch, step.call));
      } else {
        next = new IndexedDocument({ ...current.doc, prefs: step.prefs }, current.recIndex, current.bodyIndex);
      }
      validateCommitted(next, footprint);
      await session.write(next.doc);
      this.#document = next;
    });
  }

  #reload(): Promise<VaultAnswers["reload"]> {
    const session = this.#open();
    return session.run(async () => {
      const current = this.#copy();
      const text = await session.changedText();
      if (text === null) return null;
      const plain = await unsealBytes(parseSealed(text, this.#engine.app), session.key);
      const { document, upgraded } = loadPlain(decodePlain(plain));
      session.tookIn(text, upgraded);
      this.#document = new IndexedDocument(document);
      return { plain: plain.buffer, differs: documentsDiffer(current.doc, document) };
    });
  }
}

/**
 * Serves one request and posts its reply. Requests start in the order they arrive, and the
 * session's queue keeps every write, reload and protection change in that order.
 */
export async function serveVault(
  vault: Promise<WorkerVault>,
  request: VaultRequest & { id: number },
  reply: (message: VaultReply, transfer: Transferable[]) => void,
): Promise<void> {
  const { id, ...rest } = request;
  try {
    const handled = await (await vault).handle(rest as VaultRequest);
    reply({ id, ok: true, value: handled.value }, handled.transfer ?? []);
  } catch (error) {
    reply({ id, ok: false, error: carryError(error) }, []);
  }
}
