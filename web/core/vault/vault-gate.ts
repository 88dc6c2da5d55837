// The store side of opening, creating, saving and protecting the vault. The screens that
// run these flows live in the app frame; this holds the key, the salt and the last text.
import { defaultDocument } from "../document/default-document";
import { loadDocument, type VaultDocument } from "../document/document";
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
  type VaultKey,
} from "./sealed-vault";
import { SerialQueue } from "./serial-queue";
import { currentChanged, readCurrent, readDeviceAccess, setDeviceAccess, StoreError, writeCurrent } from "./vault-store";

export const MISMATCH_MESSAGE = "Passphrases do not match";
export const GONE_MESSAGE = "The vault is no longer available";
export const REOPEN_MESSAGE = "Another window changed this vault. Reopen it and try again.";

/**
 * One window's hold on the unlocked vault. Locking drops it. Saves, protection changes and
 * restores run one at a time, so a write never seals under a key that a change just replaced.
 */
export class VaultSession {
  readonly #queue = new SerialQueue();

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
  persist(document: VaultDocument): Promise<string> {
    return this.run(async () => {
      // Key, salt and expected text belong together: all three are read at once.
      const { key, salt, lastText, version1Text } = this;
      const text = sealedText(await sealText(JSON.stringify(document), key, salt, this.app));
      await writeCurrent(this.db, lastText, text, version1Text);
      this.lastText = text;
      this.version1Text = null;
      return text;
    });
  }

  /** The stored document when another window wrote it since; null when nothing changed. */
  loadStored(): Promise<VaultDocument | null> {
    return this.run(async () => {
      if (!(await currentChanged(this.db, this.lastText))) return null;
      const text = await readCurrent(this.db);
      if (text === this.lastText) return null;
      if (text === null) throw new StoreError(GONE_MESSAGE);
      const { document, upgraded } = loadDocument(await unseal(parseSealed(text, this.app), this.key));
      this.lastText = text;
      if (upgraded) this.version1Text = text;
      return document;
    });
  }

  /** Keeps the key on this device, so the vault opens without a password. */
  protectionOff(): Promise<void> {
    return this.run(async () => {
      await setDeviceAccess(this.db, this.lastText, { key: this.key, salt: this.salt });
      this.protectedVault = false;
    });
  }

  /** Re-seals the stored vault under a passphrase and forgets the device key. */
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
