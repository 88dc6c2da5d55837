// The stored vault: one IndexedDB object store holding the sealed text, the device key while
// password protection is off, and a one-time copy of a vault upgraded from version 1.
import type { VaultKey } from "./sealed-vault";

export const STORE = "vault";
export const CURRENT = "current";
export const DEVICE_ACCESS = "device-access";
export const VERSION1_COPY = "before-kora-extraction";
/**
 * The IV of the envelope under "current". Every sealing draws a new IV, so it names the
 * stored text, and a compare-and-swap need not read back the whole vault.
 */
export const CURRENT_TAG = "current-iv";
/** The vault the last restore replaced, kept until the next restore or until the user deletes it. */
export const REPLACED = "before-restore";

export const CHANGED_ELSEWHERE = "Another window changed this vault. Lock and unlock to reload it.";
export const SAVE_FAILED = "Save failed. Check free space and export a backup.";
export const VAULT_CHANGED = "The vault changed. Reopen it and try again.";

/** The key of a vault without a password, kept beside it; its presence means protection is off. */
export interface DeviceAccess {
  key: CryptoKey;
  salt: string;
}

/** What a restore replaced: its sealed text, its device key if it had one, and when. */
export interface ReplacedVault {
  text: string;
  deviceAccess: DeviceAccess | null;
  /** Milliseconds since the epoch. */
  at: number;
}

export class StoreError extends Error {
  override readonly name = "StoreError";
}

export function databaseName(app: string): string {
  return `zelno-${app}-v1`;
}

function done(request: IDBRequest): Promise<unknown> {
  return new Promise((resolve, reject) => {
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

export function openStore(app: string, factory: IDBFactory = indexedDB): Promise<IDBDatabase> {
  return new Promise((resolve, reject) => {
    let request: IDBOpenDBRequest;
    try {
      request = factory.open(databaseName(app), 1);
    } catch {
      return reject(new StoreError("Cannot open local storage"));
    }
    request.onupgradeneeded = () => {
      if (!request.result.objectStoreNames.contains(STORE)) request.result.createObjectStore(STORE);
    };
    request.onblocked = () => reject(new StoreError("Close other app windows and try again"));
    request.onerror = () => reject(new StoreError("Cannot open local storage"));
    request.onsuccess = () => {
      const db = request.result;
      // Another page wanting a newer version must not wait on us forever.
      db.onversionchange = () => db.close();
      resolve(db);
    };
  });
}

async function read(db: IDBDatabase, key: string, message: string): Promise<unknown> {
  try {
    return await done(db.transaction(STORE, "readonly").objectStore(STORE).get(key));
  } catch {
    throw new StoreError(message);
  }
}

export async function readCurrent(db: IDBDatabase): Promise<string | null> {
  const value = await read(db, CURRENT, "Cannot read local storage");
  return typeof value === "string" ? value : null;
}

/** Whether a vault is stored, without reading it. */
export async function storedVaultExists(db: IDBDatabase): Promise<boolean> {
  try {
    return (await done(db.transaction(STORE, "readonly").objectStore(STORE).count(CURRENT))) !== 0;
  } catch {
    throw new StoreError("Cannot read local storage");
  }
}

export async function readDeviceAccess(db: IDBDatabase): Promise<DeviceAccess | null> {
  const value = (await read(db, DEVICE_ACCESS, "Cannot read device access")) as DeviceAccess | undefined;
  return value && typeof value === "object" && value.key && typeof value.salt === "string" ? value : null;
}

/**
 * Whether "current" may differ from `known`, read from the small tag beside it; true also when
 * only a comparison of the whole text can tell.
 */
export async function currentChanged(db: IDBDatabase, known: string): Promise<boolean> {
  const knownTag = sealedTag(known);
  if (knownTag === null) return true;
  try {
    const tx = db.transaction(STORE, "readonly");
    const store = tx.objectStore(STORE);
    const [count, tag] = await Promise.all([done(store.count(CURRENT)), done(store.get(CURRENT_TAG))]);
    return count === 0 || tag !== knownTag;
  } catch {
    throw new StoreError("Cannot read local storage");
  }
}

export async function readReplaced(db: IDBDatabase): Promise<ReplacedVault | null> {
  const value = (await read(db, REPLACED, "Cannot read local storage")) as ReplacedVault | undefined;
  return value && typeof value === "object" && typeof value.text === "string" ? value : null;
}

export function deleteReplaced(db: IDBDatabase): Promise<void> {
  return readWrite(db, (store) => {
    store.delete(REPLACED);
  });
}

type Abort = (reason: string) => void;

/** Runs `work` in one read-write transaction; resolves when it commits. */
function readWrite(db: IDBDatabase, work: (store: IDBObjectStore, abort: Abort) => void): Promise<void> {
  return new Promise((resolve, reject) => {
    let reason: string | null = null;
    let tx: IDBTransaction;
    try {
      tx = db.transaction(STORE, "readwrite");
    } catch {
      return reject(new StoreError(SAVE_FAILED));
    }
    const abort = (why: string) => {
      reason ??= why;
      try {
        tx.abort();
      } catch {
        // Already finishing: its own abort or error reports the failure.
      }
    };
    tx.oncomplete = () => resolve();
    // A failed request is left to abort the transaction: nothing of a write is kept unless all of it is.
    tx.onabort = () => reject(new StoreError(reason ?? SAVE_FAILED));
    try {
      work(tx.objectStore(STORE), abort);
    } catch {
      if (reason === null) abort(SAVE_FAILED);
    }
  });
}

/** The IV of an envelope text, read without parsing the whole text; null when it has none. */
export function sealedTag(text: string): string | null {
  const start = text.indexOf('"iv":"');
  if (start < 0) return null;
  const end = text.indexOf('"', start + 6);
  return end < 0 ? null : text.slice(start + 6, end);
}

/**
 * A request's success handler that aborts the write instead of throwing: a request that
 * cannot even start (a value that cannot be stored) must fail the write, not the page.
 */
function step(abort: Abort, handler: () => void): () => void {
  return () => {
    try {
      handler();
    } catch {
      abort(SAVE_FAILED);
    }
  };
}

/** Calls `then` with whether "current" holds `expected` (null: nothing stored). */
function compareCurrent(store: IDBObjectStore, expected: string | null, abort: Abort, then: (same: boolean) => void): void {
  const count = store.count(CURRENT);
  const tag = store.get(CURRENT_TAG);
  tag.onsuccess = step(abort, () => {
    const present = count.result > 0;
    if (expected === null) return then(!present);
    const expectedTag = sealedTag(expected);
    if (typeof tag.result === "string" && expectedTag !== null) return then(present && tag.result === expectedTag);
    // Written before tags, or not an envelope: compare the text itself.
    const current = store.get(CURRENT);
    current.onsuccess = step(abort, () => then(current.result === expected));
  });
}

function putCurrent(store: IDBObjectStore, next: string): void {
  store.put(next, CURRENT);
  const tag = sealedTag(next);
  if (tag === null) store.delete(CURRENT_TAG);
  else store.put(tag, CURRENT_TAG);
}

function putDeviceAccess(store: IDBObjectStore, deviceAccess: VaultKey | DeviceAccess | null | undefined): void {
  if (deviceAccess) store.put({ key: deviceAccess.key, salt: deviceAccess.salt }, DEVICE_ACCESS);
  else if (deviceAccess === null) store.delete(DEVICE_ACCESS);
}

/**
 * Compare-and-swap of the sealed text: stored only when "current" still holds `expected`
 * (null: no vault yet). `deviceAccess` stores the key, null deletes it, undefined leaves it.
 */
export function writeCurrent(
  db: IDBDatabase,
  expected: string | null,
  next: string,
  version1Text: string | null,
  deviceAccess?: VaultKey | DeviceAccess | null,
): Promise<void> {
  return readWrite(db, (store, abort) =>
    compareCurrent(store, expected, abort, (same) => {
      if (!same) return abort(CHANGED_ELSEWHERE);
      if (version1Text !== null) {
        const copy = store.count(VERSION1_COPY);
        copy.onsuccess = step(abort, () => {
          if (copy.result === 0) store.put(version1Text, VERSION1_COPY);
        });
      }
      putCurrent(store, next);
      putDeviceAccess(store, deviceAccess);
    }),
  );
}

/**
 * A restore: the compare-and-swap of `writeCurrent`, which in the same transaction keeps the
 * vault it replaces (with its device key) under one key, over the copy of an earlier restore.
 */
export function replaceCurrent(
  db: IDBDatabase,
  expected: string,
  next: string,
  deviceAccess: VaultKey | DeviceAccess | null,
  at: number,
): Promise<void> {
  return readWrite(db, (store, abort) =>
    compareCurrent(store, expected, abort, (same) => {
      if (!same) return abort(CHANGED_ELSEWHERE);
      const access = store.get(DEVICE_ACCESS);
      access.onsuccess = step(abort, () => {
        const old = access.result as DeviceAccess | undefined;
        const kept: ReplacedVault = { text: expected, deviceAccess: old ? { key: old.key, salt: old.salt } : null, at };
        store.put(kept, REPLACED);
        putCurrent(store, next);
        putDeviceAccess(store, deviceAccess);
      });
    }),
  );
}

export function setDeviceAccess(
  db: IDBDatabase,
  expected: string,
  deviceAccess: VaultKey | DeviceAccess | null,
): Promise<void> {
  return readWrite(db, (store, abort) =>
    compareCurrent(store, expected, abort, (same) => {
      if (!same) return abort(VAULT_CHANGED);
      putDeviceAccess(store, deviceAccess);
    }),
  );
}
