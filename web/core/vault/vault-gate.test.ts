import { IDBFactory } from "fake-indexeddb";
import { beforeEach, describe, expect, it } from "vitest";
import { deviceKey, parseSealed } from "./sealed-vault";
import { createProtected, openAutomatically, openWithPassphrase } from "./vault-gate";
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
