import { IDBFactory } from "fake-indexeddb";
import { beforeEach, describe, expect, it } from "vitest";
import { deviceKey } from "./sealed-vault";
import {
  currentChanged,
  databaseName,
  deleteReplaced,
  openStore,
  readCurrent,
  readDeviceAccess,
  readReplaced,
  replaceCurrent,
  setDeviceAccess,
  VERSION1_COPY,
  writeCurrent,
} from "./vault-store";

let db: IDBDatabase;

beforeEach(async () => {
  db = await openStore("notes", new IDBFactory());
});

function readRaw(key: string): Promise<unknown> {
  return new Promise((ok) => {
    const request = db.transaction("vault").objectStore("vault").get(key);
    request.onsuccess = () => ok(request.result);
  });
}

describe("vault store", () => {
  it("names the database after the app kind", () => {
    expect(databaseName("notes")).toBe("zelno-notes-v1");
    expect(db.name).toBe("zelno-notes-v1");
    expect([...db.objectStoreNames]).toEqual(["vault"]);
  });

  it("writes by compare-and-swap and refuses a stale expectation", async () => {
    expect(await readCurrent(db)).toBeNull();
    await writeCurrent(db, null, "A", null);
    await writeCurrent(db, "A", "B", null);
    await expect(writeCurrent(db, "A", "C", null)).rejects.toThrow(
      "Another window changed this vault. Lock and unlock to reload it.",
    );
    await expect(writeCurrent(db, null, "C", null)).rejects.toThrow("Another window changed this vault");
    expect(await readCurrent(db)).toBe("B");
  });

  it("keeps the version-1 text once and never overwrites it", async () => {
    await writeCurrent(db, null, "A", null);
    await writeCurrent(db, "A", "B", "old sealed text");
    await writeCurrent(db, "B", "C", "another old text");
    expect(await readRaw(VERSION1_COPY)).toBe("old sealed text");
    expect(await readCurrent(db)).toBe("C");
  });

  it("stores, keeps and deletes device access with the write", async () => {
    const access = await deviceKey();
    await writeCurrent(db, null, "A", null, access);
    const stored = await readDeviceAccess(db);
    expect(stored?.salt).toBe(access.salt);
    expect(stored?.key.extractable).toBe(false);
    await writeCurrent(db, "A", "B", null);
    expect(await readDeviceAccess(db)).not.toBeNull();
    await writeCurrent(db, "B", "C", null, null);
    expect(await readDeviceAccess(db)).toBeNull();
  });

  it("sets device access only on the expected vault", async () => {
    const access = await deviceKey();
    await writeCurrent(db, null, "A", null);
    await expect(setDeviceAccess(db, "Z", access)).rejects.toThrow("The vault changed. Reopen it and try again.");
    expect(await readDeviceAccess(db)).toBeNull();
    await setDeviceAccess(db, "A", access);
    expect((await readDeviceAccess(db))?.salt).toBe(access.salt);
    await setDeviceAccess(db, "A", null);
    expect(await readDeviceAccess(db)).toBeNull();
  });

  it("reports a failed write as a save failure and keeps the stored text", async () => {
    await writeCurrent(db, null, "A", null);
    const uncloneable = { key: (() => undefined) as unknown as CryptoKey, salt: "x" };
    await expect(writeCurrent(db, "A", "B", null, uncloneable)).rejects.toThrow(
      "Save failed. Check free space and export a backup.",
    );
    expect(await readCurrent(db)).toBe("A");
  });

  it("aborts the whole write when one of its requests fails", async () => {
    // A unique index on the text's length makes a put fail on its own, after the compare.
    const factory = new IDBFactory();
    const strict = await new Promise<IDBDatabase>((ok) => {
      const request = factory.open("zelno-notes-v1", 1);
      request.onupgradeneeded = () => request.result.createObjectStore("vault").createIndex("size", "length", { unique: true });
      request.onsuccess = () => ok(request.result);
    });
    const access = await deviceKey();
    await writeCurrent(strict, null, "A", null);
    await new Promise((ok) => {
      const tx = strict.transaction("vault", "readwrite");
      tx.objectStore("vault").put("xy", "other");
      tx.oncomplete = ok;
    });
    await expect(writeCurrent(strict, "A", "BB", null, access)).rejects.toThrow(
      "Save failed. Check free space and export a backup.",
    );
    expect(await readCurrent(strict)).toBe("A");
    expect(await readDeviceAccess(strict)).toBeNull();
  });
});

describe("a request that cannot start", () => {
  it("fails the write instead of the page, and keeps what was stored", async () => {
    await writeCurrent(db, null, "A", null);
    const unstorable = { key: (() => undefined) as unknown as CryptoKey, salt: "s" };
    await expect(writeCurrent(db, "A", "B", null, unstorable)).rejects.toThrow("Save failed. Check free space and export a backup.");
    await expect(replaceCurrent(db, "A", "B", unstorable, 1)).rejects.toThrow("Save failed");
    expect(await readCurrent(db)).toBe("A");
    expect(await readReplaced(db)).toBeNull();
  });
});

describe("compare-and-swap by the envelope's IV", () => {
  const envelope = (iv: string, body = "x") => `{"version":1,"salt":"s","iv":"${iv}","ciphertext":"${body}"}`;

  it("tells texts apart by their IV and still refuses a stale one", async () => {
    await writeCurrent(db, null, envelope("AAAA"), null);
    await writeCurrent(db, envelope("AAAA"), envelope("BBBB"), null);
    await expect(writeCurrent(db, envelope("AAAA"), envelope("CCCC"), null)).rejects.toThrow("Another window changed this vault");
    expect(await readCurrent(db)).toBe(envelope("BBBB"));
  });

  it("falls back to the whole text for a vault stored without a tag", async () => {
    await new Promise((ok) => {
      const tx = db.transaction("vault", "readwrite");
      tx.objectStore("vault").put(envelope("OLD1"), "current");
      tx.oncomplete = ok;
    });
    await expect(writeCurrent(db, envelope("OLD1", "other"), envelope("NEW1"), null)).rejects.toThrow("Another window");
    await writeCurrent(db, envelope("OLD1"), envelope("NEW1"), null);
    await expect(writeCurrent(db, envelope("OLD1"), envelope("NEW2"), null)).rejects.toThrow("Another window");
  });

  it("does not take a leftover tag for a vault that is gone", async () => {
    await writeCurrent(db, null, envelope("AAAA"), null);
    await new Promise((ok) => {
      const tx = db.transaction("vault", "readwrite");
      tx.objectStore("vault").delete("current");
      tx.oncomplete = ok;
    });
    await expect(writeCurrent(db, envelope("AAAA"), envelope("BBBB"), null)).rejects.toThrow("Another window");
    await writeCurrent(db, null, envelope("BBBB"), null);
  });
});

describe("replacing the vault by a restore", () => {
  it("keeps the replaced vault with its device key in the same write, over an earlier copy", async () => {
    const oldKey = await deviceKey();
    await writeCurrent(db, null, "A", null, oldKey);
    const restoredKey = await deviceKey();
    await replaceCurrent(db, "A", "B", restoredKey, 1000);
    expect(await readCurrent(db)).toBe("B");
    expect((await readDeviceAccess(db))?.salt).toBe(restoredKey.salt);
    expect(await readReplaced(db)).toEqual({ text: "A", deviceAccess: { key: oldKey.key, salt: oldKey.salt }, at: 1000 });

    await replaceCurrent(db, "B", "C", null, 2000);
    expect(await readDeviceAccess(db)).toBeNull();
    expect(await readReplaced(db)).toEqual({ text: "B", deviceAccess: { key: restoredKey.key, salt: restoredKey.salt }, at: 2000 });
    await deleteReplaced(db);
    expect(await readReplaced(db)).toBeNull();
  });

  it("writes nothing, not even the copy, when the vault changed meanwhile", async () => {
    await writeCurrent(db, null, "A", null);
    await expect(replaceCurrent(db, "stale", "B", null, 1000)).rejects.toThrow("Another window changed this vault");
    expect(await readCurrent(db)).toBe("A");
    expect(await readReplaced(db)).toBeNull();
  });
});

describe("finding out whether another window wrote", () => {
  const envelope = (iv: string) => `{"version":1,"salt":"s","iv":"${iv}","ciphertext":"x"}`;

  it.each([
    ["the same text", envelope("AAAA"), envelope("AAAA"), false],
    ["a newer text", envelope("AAAA"), envelope("BBBB"), true],
    ["a text without an IV", "plain", "plain", true],
  ])("reads %s from the tag", async (_, stored, known, changed) => {
    await writeCurrent(db, null, stored, null);
    expect(await currentChanged(db, known)).toBe(changed);
  });

  it("counts a vault that is gone as changed", async () => {
    expect(await currentChanged(db, envelope("AAAA"))).toBe(true);
  });
});
