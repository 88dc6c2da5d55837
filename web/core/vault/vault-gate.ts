// The store side of opening, creating, saving and protecting the vault. The screens that
// run these flows live in the app frame; this holds the key, the salt and the last text.
import { defaultDocument } from "../document/default-document";
import { loadDocument, type LoadedDocument, type VaultDocument } from "../document/document";
import { VaultFormatError } from "../document/notebook";
import {
  APP_KIND,
  deriveKey,
  deviceKey,
  newKey,
  parseSealed,
  seal,
  sealText,
  sealedText,
  unseal,
  unsealBytes,
  validateSealable,
  type VaultKey,
} from "./sealed-vault";
import type { OpenRequest, PersistStep, Reloaded, SealedSession } from "./sealed-session";
import { SerialQueue } from "./serial-queue";
import { currentChanged, readCurrent, readDeviceAccess, setDeviceAccess, StoreError, writeCurrent } from "./vault-store";

export const MISMATCH_MESSAGE = "Passphrases do not match";
export const GONE_MESSAGE = "The vault is no longer available";
export const REOPEN_MESSAGE = "Another window changed this vault. Reopen it and try again.";

/**
 * One window's hold on the unlocked vault. Locking drops it. Saves, protection changes and
 * restores run one at a time, so a write never seals under a key that a change just replaced.
 */
export class VaultSession implements SealedSession {
  readonly #queue = new SerialQueue();
  /** The stored text the last backup was made from: what a restore may replace. */
  exportedFrom: string | null = null;

  constructor(
    readonly db: IDBDatabase,
    public key: CryptoKey,
    public salt: string,
    /** The sealed text this window last read or wrote. */
    public lastText: string,
    /** Protection is off exactly when the vault was opened with the device key. */
    public protectedVault: boolean,
    /** The sealed text of a version-1 vault, kept once with the first write. */
    public version1Text: string | null = null,
    readonly app = APP_KIND,
  ) {}

  /** Runs a vault action after every save and action queued before it. */
  run<T>(action: () => Promise<T>): Promise<T> {
    return this.#queue.run(action);
  }

  /** Seals a document with this window's key and writes it over the last known text. */
  persist(document: VaultDocument, _step?: PersistStep): Promise<void> {
    return this.run(() => this.write(document));
  }

  /** `persist` without waiting its turn: only for an action already running in the queue. */
  async write(document: VaultDocument): Promise<void> {
    // Key, salt and expected text belong together: all three are read at once.
    const { key, salt, lastText, version1Text } = this;
    const text = sealedText(await sealText(JSON.stringify(document), key, salt, this.app));
    await writeCurrent(this.db, lastText, text, version1Text);
    this.lastText = text;
    this.version1Text = null;
  }

  /** The stored document when another window wrote it since; null when nothing changed. */
  loadStored(): Promise<VaultDocument | null> {
    return this.run(async () => {
      const text = await this.changedText();
      if (text === null) return null;
      const { document, upgraded } = loadDocument(await unseal(parseSealed(text, this.app), this.key));
      this.tookIn(text, upgraded);
      return document;
    });
  }

  async reload(): Promise<Reloaded | null> {
    const document = await this.loadStored();
    return document ? { document } : null;
  }

  /** The stored text when another window wrote it since this one last read or wrote; else null. */
  async changedText(): Promise<string | null> {
    if (!(await currentChanged(this.db, this.lastText))) return null;
    const text = await readCurrent(this.db);
    if (text === this.lastText) return null;
    if (text === null) throw new StoreError(GONE_MESSAGE);
    return text;
  }

  /** Makes a stored text this window's, once what it holds has been loaded. */
  tookIn(text: string, upgraded: boolean): void {
    this.lastText = text;
    if (upgraded) this.version1Text = text;
  }

  protectionOff(): Promise<void> {
    return this.run(async () => {
      await setDeviceAccess(this.db, this.lastText, { key: this.key, salt: this.salt });
      this.protectedVault = false;
    });
  }

  protectionOn(passphrase: string): Promise<void> {
    return this.run(async () => {
      const stored = await readCurrent(this.db);
      if (stored !== this.lastText) throw new StoreError(REOPEN_MESSAGE);
      const fresh = await newKey(passphrase);
      const document = await unseal(parseSealed(stored, this.app), this.key);
      const text = sealedText(await seal(document, fresh.key, fresh.salt, this.app));
      await writeCurrent(this.db, stored, text, this.version1Text, null);
      this.key = fresh.key;
      this.salt = fresh.salt;
      this.lastText = text;
      this.version1Text = null;
      this.protectedVault = true;
    });
  }

  backupText(passphrase: string | null): Promise<string> {
    return this.run(async () => {
      // Key and text are read together: a protection change replaces both at once.
      const { lastText, key } = this;
      const text = passphrase === null ? lastText : await resealUnder(lastText, key, passphrase, this.app);
      this.exportedFrom = lastText;
      return text;
    });
  }
}

/** The document of a sealed text, opened with `key`, sealed again under a new key from `passphrase`. */
export async function resealUnder(text: string, key: CryptoKey, passphrase: string, app = APP_KIND): Promise<string> {
  const fresh = await newKey(passphrase);
  const document = await unseal(parseSealed(text, app), key);
  return sealedText(await seal(document, fresh.key, fresh.salt, app));
}

export interface Opened {
  session: VaultSession;
  document: VaultDocument;
}

async function sealNew(key: VaultKey, app: string): Promise<{ text: string; document: VaultDocument }> {
  const document = defaultDocument();
  return { text: sealedText(await seal(document, key.key, key.salt, app)), document };
}

/** First start: a new vault without a password, its key kept on this device. */
export async function createUnprotected(db: IDBDatabase, app = APP_KIND): Promise<Opened> {
  const key = await deviceKey();
  const { text, document } = await sealNew(key, app);
  await writeCurrent(db, null, text, null, key);
  return { session: new VaultSession(db, key.key, key.salt, text, false, null, app), document };
}

/** A new vault protected by a passphrase typed twice. */
export async function createProtected(db: IDBDatabase, passphrase: string, repeated: string, app = APP_KIND): Promise<Opened> {
  if (passphrase !== repeated) throw new VaultFormatError(MISMATCH_MESSAGE);
  const key = await newKey(passphrase);
  const { text, document } = await sealNew(key, app);
  await writeCurrent(db, null, text, null, null);
  return { session: new VaultSession(db, key.key, key.salt, text, true, null, app), document };
}

async function open(db: IDBDatabase, text: string, key: CryptoKey, salt: string, protectedVault: boolean, app: string): Promise<Opened> {
  const { document, upgraded } = loadDocument(await unseal(parseSealed(text, app), key));
  return { session: new VaultSession(db, key, salt, text, protectedVault, upgraded ? text : null, app), document };
}

/**
 * Opening without the lock screen: a new vault when there is none, else the device key when
 * it belongs to this vault. Null means the vault needs its passphrase.
 */
export async function openAutomatically(db: IDBDatabase, app = APP_KIND): Promise<Opened | null> {
  const text = await readCurrent(db);
  if (text === null) return createUnprotected(db, app);
  const access = await readDeviceAccess(db);
  const sealed = parseSealed(text, app);
  if (!access || access.salt !== sealed.salt) return null;
  return open(db, text, access.key, access.salt, false, app);
}

/** Opening from the lock screen with the typed passphrase. */
export async function openWithPassphrase(db: IDBDatabase, passphrase: string, app = APP_KIND): Promise<Opened> {
  const text = await readCurrent(db);
  if (text === null) throw new StoreError(GONE_MESSAGE);
  const sealed = parseSealed(text, app);
  const key = await deriveKey(passphrase, sealed.salt);
  return open(db, text, key, sealed.salt, true, app);
}

export type OpenedText =
  /** `plain`: the document's JSON as UTF-8. */
  | { ok: true; session: VaultSession; plain: Uint8Array<ArrayBuffer>; created: boolean }
  | { ok: false; existed: boolean; error: unknown };

/**
 * Opens the stored vault as far as its decrypted text, or creates one when none is stored:
 * automatically with the device key, else with the typed passphrase.
 */
export async function openSealedText(db: IDBDatabase, request: OpenRequest, app = APP_KIND): Promise<OpenedText> {
  let text: string | null = null;
  try {
    text = await readCurrent(db);
    if (text === null) {
      const created =
        request.mode === "automatic"
          ? await createUnprotected(db, app)
          : await createProtected(db, request.passphrase, request.repeat, app);
      const plain = new TextEncoder().encode(JSON.stringify(created.document));
      return { ok: true, session: created.session, plain, created: true };
    }
    const sealed = parseSealed(text, app);
    const access = request.mode === "automatic" ? await readDeviceAccess(db) : null;
    const device = access !== null && access.salt === sealed.salt;
    const passphrase = request.mode === "passphrase" ? request.passphrase : "";
    const key = device ? access.key : await deriveKey(passphrase, sealed.salt);
    const plain = await unsealBytes(sealed, key);
    return { ok: true, session: new VaultSession(db, key, sealed.salt, text, !device, null, app), plain, created: false };
  } catch (error) {
    return { ok: false, existed: text !== null, error };
  }
}

/** The document of a decrypted text, upgraded from version 1 when it is one. */
export function loadPlain(plain: string): LoadedDocument {
  return loadDocument(validateSealable(JSON.parse(plain)));
}

/** The document of an opened text; a version-1 vault is upgraded and its text kept for the first write. */
export function loadOpened(session: VaultSession, plain: string): VaultDocument {
  const { document, upgraded } = loadPlain(plain);
  if (upgraded) session.version1Text = session.lastText;
  return document;
}
