import { describe, expect, it } from "vitest";
import { backupFileName, proveBackup } from "./backup";
import { defaultDocument } from "../document/default-document";
import { newKey, seal, sealedText } from "./sealed-vault";

describe("backup file", () => {
  it("is named after the app and the UTC date", () => {
    expect(backupFileName("notes", new Date("2026-03-14T23:30:00Z"))).toBe("orlu-notes-2026-03-14.zelno");
    expect(backupFileName("notes", new Date("2026-01-31T00:10:00+01:00"))).toBe("orlu-notes-2026-01-30.zelno");
  });

  it("is proven by opening it with its passphrase", async () => {
    const key = await newKey("backup passphrase");
    const text = sealedText(await seal(defaultDocument(), key.key, key.salt));
    const proven = await proveBackup(text, "backup passphrase", "notes");
    expect(proven.sealed.salt).toBe(key.salt);
    await expect(proveBackup(text, "wrong passphrase!", "notes")).rejects.toThrow();
    await expect(proveBackup(text, "backup passphrase", "books")).rejects.toThrow("Unsupported backup for this app");
  });
});
