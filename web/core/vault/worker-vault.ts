// The vault as the worker holds it: the window's sealed session and its own copy of the
// document, which follows the page's by the batches each write carries. Heavy work (reading,
// deriving, unsealing, parsing, sealing, writing) happens here, away from the page.
import { documentsDiffer } from "./documents-differ";
import { MainVaultEngine } from "./main-engine";
import { LOCKED_MESSAGE, type OpenRequest, type PersistStep } from "./sealed-session";
import { APP_KIND, parseSealed, unsealText } from "./sealed-vault";
import { commitDocument, IndexedDocument, validateCommitted, type CommitFootprint } from "./vault-commit";
import { loadOpened, loadPlain, openSealedText, VaultSession } from "./vault-gate";
import { carryError, type VaultAnswers, type VaultReply, type VaultRequest } from "./vault-messages";
import { StoreError } from "./vault-store";

const NOTHING_TOUCHED: CommitFootprint = { records: new Set(), deleted: new Set(), bodies: new Set(), notebook: false };

/** An answer, and work to do once it has been posted. */
export interface Handled<T = unknown> {
  value: T;
  after?: () => void;
}

export class WorkerVault {
  readonly #engine: MainVaultEngine;
  #session: VaultSession | null = null;
  /** The copy of the document, once parsed: parsing follows the answer to an opening. */
  #document: Promise<IndexedDocument> | null = null;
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
          this.#document = null;
        }
        return { value: undefined };
      case "persist":
        return { value: await this.#persist(request.step) };
      case "reload":
        return { value: await this.#reload() };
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
    this.#document = null;
    const opened = await openSealedText(this.#engine.db, request, this.#engine.app);
    if (!opened.ok) return { value: { ok: false, existed: opened.existed, error: carryError(opened.error) } };
    const { session, plain } = opened;
    this.#session = session;
    let parsed: (value: IndexedDocument) => void = () => undefined;
    let failed: (error: unknown) => void = () => undefined;
    this.#document = new Promise((resolve, reject) => ((parsed = resolve), (failed = reject)));
    // A copy that will not parse never serves a write; the page's own parse reports the fault.
    this.#document.catch(() => undefined);
    return {
      value: { ok: true, plain, protectedVault: session.protectedVault, serial },
      // The page parses the same text meanwhile, on its own thread.
      after: () => {
        try {
          parsed(new IndexedDocument(loadOpened(session, plain)));
        } catch (error) {
          failed(error);
        }
      },
    };
  }

  #persist(step: PersistStep): Promise<void> {
    const session = this.#open();
    return session.run(async () => {
      const current = await this.#document!;
      let next: IndexedDocument;
      let footprint = NOTHING_TOUCHED;
      if (step.kind === "commit") {
        ({ next, footprint } = commitDocument(current, step.batch, step.call));
      } else {
        next = new IndexedDocument({ ...current.doc, prefs: step.prefs }, current.recIndex, current.bodyIndex);
      }
      validateCommitted(next, footprint);
      await session.write(next.doc);
      this.#document = Promise.resolve(next);
    });
  }

  #reload(): Promise<VaultAnswers["reload"]> {
    const session = this.#open();
    return session.run(async () => {
      const current = await this.#document!;
      const text = await session.changedText();
      if (text === null) return null;
      const plain = await unsealText(parseSealed(text, this.#engine.app), session.key);
      const { document, upgraded } = loadPlain(plain);
      session.tookIn(text, upgraded);
      this.#document = Promise.resolve(new IndexedDocument(document));
      return { plain, differs: documentsDiffer(current.doc, document) };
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
  reply: (message: VaultReply) => void,
): Promise<void> {
  const { id, ...rest } = request;
  let after: (() => void) | undefined;
  try {
    const handled = await (await vault).handle(rest as VaultRequest);
    after = handled.after;
    reply({ id, ok: true, value: handled.value });
  } catch (error) {
    reply({ id, ok: false, error: carryError(error) });
  }
  after?.();
}
