import { createCipheriv, createDecipheriv, pbkdf2Sync, randomBytes } from "node:crypto";
import { beforeAll, describe, expect, it } from "vitest";
import { defaultDocument } from "../document/default-document";
import {
  deriveKey,
  deviceKey,
  ENVELOPE_LABEL,
  newKey,
  parseSealed,
  seal,
  sealedText,
  unseal,
  type SealedVault,
  type VaultKey,
} from "./sealed-vault";

const passphrase = "correct horse battery";
let vault: VaultKey;
let sealed: SealedVault;
const doc = defaultDocument();

beforeAll(async () => {
  vault = await newKey(passphrase);
  sealed = await seal(doc, vault.key, vault.salt);
});

const text = (value: object) => JSON.stringify(value);

// The envelope as another program would write and read it, with Node's own crypto.
function nodeKey(pass: string, salt: string) {
  return pbkdf2Sync(Buffer.from(pass, "utf8"), Buffer.from(salt, "base64"), 600000, 32, "sha256");
}
const aad = (app: string, salt: string) => Buffer.from(`${ENVELOPE_LABEL}:${app}:PBKDF2-SHA256:600000:${salt}`, "utf8");

describe("sealed vault", () => {
  it("seals into the seven members in order and opens again", async () => {
    expect(Object.keys(sealed)).toEqual(["version", "app", "kdf", "iterations", "salt", "iv", "ciphertext"]);
    expect(sealed).toMatchObject({ version: 1, app: "notes", kdf: "PBKDF2-SHA256", iterations: 600000 });
    const parsed = parseSealed(text(sealed));
    expect(await unseal(parsed, vault.key)).toEqual(doc);
    const again = await seal(doc, vault.key, vault.salt);
    expect(again.iv).not.toBe(sealed.iv);
  });

  it("keeps the file format: Node's PBKDF2 and AES-256-GCM open what we seal, and we open theirs", async () => {
    const key = nodeKey(passphrase, sealed.salt);
    const raw = Buffer.from(sealed.ciphertext, "base64");
    const decipher = createDecipheriv("aes-256-gcm", key, Buffer.from(sealed.iv, "base64"));
    decipher.setAAD(aad("notes", sealed.salt));
    decipher.setAuthTag(raw.subarray(raw.length - 16));
    const plain = Buffer.concat([decipher.update(raw.subarray(0, raw.length - 16)), decipher.final()]);
    expect(JSON.parse(plain.toString("utf8"))).toEqual(doc);

    const iv = randomBytes(12);
    const cipher = createCipheriv("aes-256-gcm", key, iv);
    cipher.setAAD(aad("notes", sealed.salt));
    const body = Buffer.concat([cipher.update(JSON.stringify(doc), "utf8"), cipher.final(), cipher.getAuthTag()]);
    const foreign = text({ ...sealed, iv: iv.toString("base64"), ciphertext: body.toString("base64") });
    expect(await unseal(parseSealed(foreign), vault.key)).toEqual(doc);
  });

  it("writes the envelope text exactly as JSON.stringify would", () => {
    expect(sealedText(sealed)).toBe(JSON.stringify(sealed));
    expect(sealedText({ ...sealed, app: 'no"tes' })).toBe(JSON.stringify({ ...sealed, app: 'no"tes' }));
  });

  it("parses members in any order", () => {
    const reordered = { ciphertext: sealed.ciphertext, iv: sealed.iv, salt: sealed.salt, iterations: 600000, kdf: "PBKDF2-SHA256", app: "notes", version: 1 };
    expect(parseSealed(text(reordered))).toEqual(reordered);
  });

  it.each([
    ["not JSON", () => "{", "Unsupported backup for this app"],
    ["an array", () => "[]", "Unsupported backup for this app"],
    ["another app", () => text({ ...sealed, app: "books" }), "Unsupported backup for this app"],
    ["another version", () => text({ ...sealed, version: 2 }), "Unsupported backup for this app"],
    ["fewer iterations", () => text({ ...sealed, iterations: 100000 }), "Unsupported backup for this app"],
    ["an extra member", () => text({ ...sealed, note: "x" }), "Unexpected backup fields"],
    ["a missing member", () => text({ ...sealed, iv: undefined }), "Unexpected backup fields"],
    ["a 15-byte salt", () => text({ ...sealed, salt: Buffer.alloc(15).toString("base64") }), "Invalid encrypted vault"],
    ["an 11-byte IV", () => text({ ...sealed, iv: Buffer.alloc(11).toString("base64") }), "Invalid encrypted vault"],
    ["a short ciphertext", () => text({ ...sealed, ciphertext: Buffer.alloc(15).toString("base64") }), "Invalid encrypted vault"],
    ["URL-safe Base64", () => text({ ...sealed, salt: "__________________________w=" }), "Invalid encrypted vault"],
    ["a number for the IV", () => text({ ...sealed, iv: 12 }), "Invalid encrypted vault"],
    ["over 96 MiB", () => " ".repeat(96 * 1024 * 1024 + 1), "Backup exceeds 96 MiB"],
  ])("refuses %s", (_, make, message) => {
    expect(() => parseSealed(make())).toThrow(message);
  });

  it.each([
    ["the IV written twice", () => text(sealed).replace("{", `{"iv":"${Buffer.alloc(12, 1).toString("base64")}",`)],
    ["the IV written twice, once escaped", () => text(sealed).replace('"iv":', '"iv":"AAAAAAAAAAAAAAAA","\\u0069v":')],
    ["the version written twice", () => text(sealed).replace('"version":1', '"version":2,"version":1')],
    ["the ciphertext written twice", () => text(sealed).replace("}", `,"ciphertext":"${sealed.ciphertext}"}`)],
  ])("refuses %s", (_, make) => {
    expect(() => parseSealed(make())).toThrow("Unexpected backup fields");
  });

  it.each([
    ["pretty-printed", () => JSON.stringify(sealed, null, 2)],
    ["with an escaped member name", () => text(sealed).replace('"iv":', '"\\u0069v":')],
    ["with an escaped character in a value", () => text(sealed).replace('"app":"notes"', '"app":"n\\u006ftes"')],
  ])("counts each member once when %s", (_, make) => {
    expect(parseSealed(make())).toEqual(sealed);
  });

  it("does not take a member name inside a string for a member", () => {
    // Escaped quotes around a second "iv" that is only text, and an escaped backslash before the real end.
    const inside = text({ ...sealed, salt: 'x","iv":"y\\' });
    expect(() => parseSealed(inside)).toThrow("Invalid encrypted vault");
  });

  it("fails to unseal after tampering with any part", async () => {
    const flip = (b64: string, at: number) => {
      const raw = Buffer.from(b64, "base64");
      raw[at] = raw[at]! ^ 1;
      return raw.toString("base64");
    };
    for (const damaged of [
      { ...sealed, ciphertext: flip(sealed.ciphertext, 0) },
      { ...sealed, ciphertext: flip(sealed.ciphertext, Buffer.from(sealed.ciphertext, "base64").length - 1) },
      { ...sealed, iv: flip(sealed.iv, 5) },
      { ...sealed, salt: flip(sealed.salt, 3) },
      { ...sealed, app: "notes " },
    ]) {
      await expect(unseal(damaged, vault.key)).rejects.toThrow();
    }
  });

  it("fails to unseal with a wrong passphrase", async () => {
    const wrong = await deriveKey("correct horse battery!", sealed.salt);
    await expect(unseal(sealed, wrong)).rejects.toThrow();
  });

  it("makes keys only from passphrases of 14 to 1024 characters", async () => {
    await expect(newKey("x".repeat(13))).rejects.toThrow("Use a passphrase of 14–1024 characters");
    await expect(newKey("x".repeat(1025))).rejects.toThrow("Use a passphrase of 14–1024 characters");
    const device = await deviceKey();
    expect(device.key.extractable).toBe(false);
    expect(device.key.usages.sort()).toEqual(["decrypt", "encrypt"]);
    expect(Buffer.from(device.salt, "base64")).toHaveLength(16);
  });

  it("refuses to seal an invalid document", async () => {
    await expect(seal({ ...doc, meta: { ...doc.meta, schemaVersion: 3 } }, vault.key, vault.salt)).rejects.toThrow(
      "Invalid Kora vault",
    );
  });

  it("seals and opens a version-1 vault as it is", async () => {
    const v1 = { version: 1, items: [{ id: "a", done: false, title: "Old note", updated: "2025-01-01T10:00:00Z" }] };
    const old = await seal(v1, vault.key, vault.salt);
    expect(await unseal(old, vault.key)).toEqual(v1);
  });
});
