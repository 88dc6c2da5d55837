import { IDBFactory } from "fake-indexeddb";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { defineStoreTestOps } from "../../../tests/harness/store-test-ops";
import { createLocalBackend } from "./local-backend";
import { deviceKey, parseSealed } from "./sealed-vault";
import { createProtected, createUnprotected, openAutomatically, openWithPassphrase } from "./vault-gate";
import { openStore, readCurrent, readDeviceAccess, setDeviceAccess, writeCurrent } from "./vault-store";

const PASS = "fourteen chars!";
let db: IDBDatabase;

beforeEach(async () => {
  db = await openStore("notes", new IDBFactory());
});

describe("opening the vault", () => {
  it("creates a vault without a password on first start and reopens it with the device key", async () => {
    const first = await openAutomatically(db);
    expect(first?.session.protectedVault).toBe(false);
    expect(first?.document.recs.map((rec) => rec.id)).toContain("person:me");
    const stored = await readCurrent(db);
    expect((await readDeviceAccess(db))?.salt).toBe(parseSealed(stored!).salt);

    const again = await openAutomatically(db);
    expect(again?.document).toEqual(first?.document);
    expect(again?.session.lastText).toBe(stored);
  });

  it("ignores a device key that belongs to another salt", async () => {
    await createProtected(db, PASS, PASS);
    await setDeviceAccess(db, (await readCurrent(db))!, await deviceKey());
    expect(await openAutomatically(db)).toBeNull();
    expect((await openWithPassphrase(db, PASS)).session.protectedVault).toBe(true);
  });

  it("needs matching passphrases of 14 characters or more to create a protected vault", async () => {
    await expect(createProtected(db, PASS, `${PASS}x`)).rejects.toThrow("Passphrases do not match");
    await expect(createProtected(db, "short", "short")).rejects.toThrow("Use a passphrase of 14–1024 characters");
    expect(await readCurrent(db)).toBeNull();
  });

  it("fails to open with a wrong passphrase", async () => {
    await createProtected(db, PASS, PASS);
    await expect(openWithPassphrase(db, "fourteen chars?")).rejects.toThrow();
  });
});

describe("protection", () => {
  it("turns off by keeping the key on the device, and on again under a new passphrase", async () => {
    const { session } = await createProtected(db, PASS, PASS);
    await session.protectionOff();
    const unlocked = await openAutomatically(db);
    expect(unlocked?.session.protectedVault).toBe(false);

    const before = parseSealed((await readCurrent(db))!);
    await unlocked!.session.protectionOn("another passphrase");
    const after = parseSealed((await readCurrent(db))!);
    expect(after.salt).not.toBe(before.salt);
    expect(await readDeviceAccess(db)).toBeNull();
    expect(await openAutomatically(db)).toBeNull();
    await expect(openWithPassphrase(db, PASS)).rejects.toThrow();
    expect((await openWithPassphrase(db, "another passphrase")).document).toEqual(unlocked!.document);
  });

  it("stores a save still encrypting when protection turns on under the new key, with both changes", async () => {
    defineStoreTestOps();
    const { session, document } = await createUnprotected(db);
    const backend = createLocalBackend({ document, persist: (doc) => session.persist(doc).then(() => undefined) });
    const encrypt = crypto.subtle.encrypt.bind(crypto.subtle);
    let entered!: () => void;
    const encrypting = new Promise<void>((resolve) => (entered = resolve));
    let release!: () => void;
    const held = new Promise<void>((resolve) => (release = resolve));
    const spy = vi.spyOn(crypto.subtle, "encrypt").mockImplementationOnce(async (...args) => {
      entered();
      await held;
      return encrypt(...args);
    });
    try {
      const edit = backend.submit({
        opId: "edit-1",
        op: "test.note",
        args: { id: "note:held", title: "Held" },
        at: "2026-03-14T10:00:00",
        actor: { who: "sorvel", device: "mac" },
      });
      await encrypting;
      const protect = session.protectionOn("another passphrase");
      release();
      await protect;
      expect((await edit).ok).toBe(true);
    } finally {
      spy.mockRestore();
    }
    expect(await openAutomatically(db)).toBeNull();
    const reopened = await openWithPassphrase(db, "another passphrase");
    expect(reopened.document.recs.map((rec) => rec.id)).toContain("note:held");
  });

  it("refuses to turn on when another window changed the vault", async () => {
    const { session } = await createProtected(db, PASS, PASS);
    await writeCurrent(db, session.lastText, "something newer", null);
    await expect(session.protectionOn("another passphrase")).rejects.toThrow(
      "Another window changed this vault. Reopen it and try again.",
    );
  });

  it("finds out when the stored vault is gone", async () => {
    const { session } = await createProtected(db, PASS, PASS);
    await new Promise((ok) => {
      const tx = db.transaction("vault", "readwrite");
      tx.objectStore("vault").delete("current");
      tx.oncomplete = ok;
    });
    await expect(session.loadStored()).rejects.toThrow("The vault is no longer available");
  });
});
