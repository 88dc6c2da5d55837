// The stored vault: one IndexedDB object store holding the sealed text, the device key while
// password protection is off, and a one-time copy of a vault upgraded from version 1.
import type { VaultKey } from "./sealed-vault";

export const STORE = "vault";
export const CURRENT = "current";
export const DEVICE_ACCESS = "device-access";
export const VERSION1_COPY = "before-kora-extraction";

export const CHANGED_ELSEWHERE = "Another window changed this vault. Lock and unlock to reload it.";
export const SAVE_FAILED = "Save failed. Check free space and export a backup.";
export const VAULT_CHANGED = "The vault changed. Reopen it and try again.";

/** The key of a vault without a password, kept beside it; its presence means protection is off. */
export interface DeviceAccess {
  key: CryptoKey;
  salt: string;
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

export async function readDeviceAccess(db: IDBDatabase): Promise<DeviceAccess | null> {
  const value = (await read(db, DEVICE_ACCESS, "Cannot read device access")) as DeviceAccess | undefined;
  return value && typeof value === "object" && value.key && typeof value.salt === "string" ? value : null;
}

/** Runs `work` in one read-write transaction; resolves when it commits. */
function readWrite(db: IDBDatabase, work: (store: IDBObjectStore, abort: (reason: string) => void) => void): Promise<void> {
  return new Promise((resolve, reject) => {
    let reason: string | null = null;
    let tx: IDBTransaction;
    try {
      tx = db.transaction(STORE, "readwrite");
    } catch {
      return reject(new StoreError(SAVE_FAILED));
    }
    const abort = (why: string) => {
      reason = why;
      tx.abort();
    };
    tx.oncomplete = () => resolve();
    tx.onabort = () => reject(new StoreError(reason ?? SAVE_FAILED));
    tx.onerror = (event) => event.preventDefault();
    try {
      work(tx.objectStore(STORE), abort);
    } catch {
      if (reason === null) abort(SAVE_FAILED);
    }
  });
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
  return readWrite(db, (store, abort) => {
    const current = store.get(CURRENT);
    current.onsuccess = () => {
      const stored = typeof current.result === "string" ? current.result : null;
      if (stored !== expected) return abort(CHANGED_ELSEWHERE);
      if (version1Text !== null) {
        const copy = store.get(VERSION1_COPY);
        copy.onsuccess = () => {
          if (copy.result === undefined) store.put(version1Text, VERSION1_COPY);
        };
      }
      store.put(next, CURRENT);
      if (deviceAccess) store.put({ key: deviceAccess.key, salt: deviceAccess.salt }, DEVICE_ACCESS);
      else if (deviceAccess === null) store.delete(DEVICE_ACCESS);
    };
  });
}

export function setDeviceAccess(
  db: IDBDatabase,
  expected: string,
  deviceAccess: VaultKey | DeviceAccess | null,
): Promise<void> {
  return readWrite(db, (store, abort) => {
    const current = store.get(CURRENT);
    current.onsuccess = () => {
      if (current.result !== expected) return abort(VAULT_CHANGED);
      if (deviceAccess) store.put({ key: deviceAccess.key, salt: deviceAccess.salt }, DEVICE_ACCESS);
      else store.delete(DEVICE_ACCESS);
    };
  });
}
