// The vault gate as the browser tests drive it: what the store holds, and the user's steps.
import { readFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import type { Page } from "playwright-core";
import type { OpsDoor } from "./test-entry";

export const PASS = "fourteen chars!";
export const UNLOCK_FAILED = "Could not unlock. Check your passphrase or restore a valid backup.";
export const RESTORE_FAILED = "Restore failed. Check the app, passphrase and backup. Your current vault was kept.";
export const BACKUP_STARTED = "Backup download started. Check that the file was saved.";

/**
 * An init script: `window.vaultWorkerDoor(message)` posts a harness message to the page's vault
 * worker (see worker-doors.ts), ahead of any vault request the page sends after it.
 */
export const WORKER_DOORS = `(() => {
  if (window.vaultWorkerDoor) return;
  const workers = [];
  const Base = window.Worker;
  window.Worker = class extends Base {
    constructor(...args) {
      super(...args);
      workers.push(this);
    }
  };
  window.vaultWorkerDoor = (message) => {
    for (const worker of workers) worker.postMessage({ harness: message });
    return workers.length;
  };
})();`;

/**
 * An init script: the next vault write fails as a full disk would, once `window.failNextWrite`
 * is set, on this page's thread or in its vault worker, wherever the write runs.
 */
export const FAILING_WRITE = `${WORKER_DOORS}
(() => {
  let failNext = false;
  let inWorker = false;
  Object.defineProperty(window, "failNextWrite", {
    get: () => failNext,
    set(value) {
      failNext = Boolean(value);
      if (failNext) inWorker = window.vaultWorkerDoor("fail-next-write") > 0;
    },
  });
  const put = IDBObjectStore.prototype.put;
  IDBObjectStore.prototype.put = function (value, key) {
    if (key === "current" && failNext && !inWorker) {
      failNext = false;
      throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
    }
    return put.call(this, value, key);
  };
})();`;

/** What the vault store holds, read straight from IndexedDB. */
export function stored(page: Page): Promise<{ current: string | null; deviceAccess: boolean; replaced: boolean }> {
  return page.evaluate(
    () =>
      new Promise((resolve) => {
        const open = indexedDB.open("zelno-notes-v1");
        open.onsuccess = () => {
          const store = open.result.transaction("vault").objectStore("vault");
          const current = store.get("current");
          const access = store.get("device-access");
          const replaced = store.get("before-restore");
          replaced.onsuccess = () => {
            resolve({ current: current.result ?? null, deviceAccess: access.result !== undefined, replaced: replaced.result !== undefined });
            open.result.close();
          };
        };
      }),
  );
}

/** Resolves after the page has drawn twice, so every state change of the last event shows. */
export async function settled(page: Page) {
  await page.evaluate(() => new Promise<void>((done) => requestAnimationFrame(() => requestAnimationFrame(() => done()))));
}

export async function workspace(page: Page) {
  await page.getByRole("main", { name: "Notes" }).waitFor();
}

export async function answerPrompt(page: Page, passphrase: string) {
  await page.getByLabel("New passphrase").fill(passphrase);
  await page.getByLabel("Repeat passphrase").fill(passphrase);
  await page.getByRole("button", { name: "Continue" }).click();
}

export async function turnProtectionOn(page: Page, passphrase = PASS) {
  await page.getByRole("button", { name: "Settings" }).click();
  await page.getByRole("switch", { name: "Password protection" }).click();
  await answerPrompt(page, passphrase);
  await page.getByRole("button", { name: "Unlock your space" }).waitFor();
}

export async function unlock(page: Page, passphrase = PASS) {
  await page.getByLabel("Passphrase").fill(passphrase);
  await page.getByRole("button", { name: "Unlock your space" }).click();
}

export async function hide(page: Page) {
  await page.evaluate(() => {
    Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  });
}

/** Exports a backup from the settings page and keeps the file. */
export async function exportBackup(page: Page, passphrase?: string): Promise<{ name: string; path: string; text: string }> {
  await page.getByRole("button", { name: "Settings" }).click();
  const download = page.waitForEvent("download");
  await page.getByRole("button", { name: "Export backup" }).click();
  if (passphrase) await answerPrompt(page, passphrase);
  const file = await download;
  const path = join(tmpdir(), `${Date.now()}-${file.suggestedFilename()}`);
  await file.saveAs(path);
  await page.getByRole("status").filter({ hasText: BACKUP_STARTED }).waitFor();
  return { name: file.suggestedFilename(), path, text: readFileSync(path, "utf8") };
}

export async function restore(page: Page, path: string, passphrase: string) {
  await page.getByRole("button", { name: "Restore backup" }).first().click();
  const dialog = page.getByRole("dialog", { name: "Restore an encrypted backup" });
  await dialog.getByLabel("Backup file").setInputFiles(path);
  await dialog.getByLabel("Backup passphrase").fill(passphrase);
  await dialog.getByLabel("I understand this replaces the current vault").check();
  await dialog.getByRole("button", { name: "Restore backup" }).click();
}

/** The document inside a sealed text, opened with a passphrase in the page's own Web Crypto. */
export function openSealed(page: Page, text: string, passphrase: string): Promise<{ prefs: Record<string, unknown>; recs: Array<{ id: string }> }> {
  return page.evaluate(
    async ([text, passphrase]) => {
      const sealed = JSON.parse(text);
      const bytes = (b64: string) => Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
      const material = await crypto.subtle.importKey("raw", new TextEncoder().encode(passphrase), "PBKDF2", false, ["deriveKey"]);
      const key = await crypto.subtle.deriveKey(
        { name: "PBKDF2", hash: "SHA-256", salt: bytes(sealed.salt), iterations: sealed.iterations },
        material,
        { name: "AES-GCM", length: 256 },
        false,
        ["decrypt"],
      );
      const data = new TextEncoder().encode(["zelno-sealed-vault/1", sealed.app, sealed.kdf, sealed.iterations, sealed.salt].join(":"));
      const plain = await crypto.subtle.decrypt({ name: "AES-GCM", iv: bytes(sealed.iv), additionalData: data }, key, bytes(sealed.ciphertext));
      return JSON.parse(new TextDecoder().decode(plain));
    },
    [text, passphrase] as const,
  );
}

/**
 * Creates notes through the real page's dispatch, each with a body of `bodySize` characters.
 * Resolves with each one's failure message or null; with `wait` false, as soon as all are
 * dispatched, without waiting for them to be stored.
 */
export function createNotes(page: Page, ids: string[], { bodySize = 0, wait = true } = {}): Promise<Array<string | null>> {
  return page.evaluate(
    async ({ ids, bodySize, wait }) => {
      const ops = (window as unknown as { __ZELNO_OPS__: OpsDoor }).__ZELNO_OPS__;
      try {
        ops.defineOp({
          name: "e2e.note",
          label: "Create",
          mode: "offline",
          undoable: true,
          roles: ["web"],
          exec: (ctx, args) => {
            const note = String(args["id"]);
            ctx.create({ id: note, type: "item", slug: note.slice(5), title: note, body: { folder: "folder:notes-inbox" } });
            ctx.setBody(note, "x".repeat(Number(args["bodySize"])));
          },
        });
      } catch {
        // Defined by an earlier call in this page.
      }
      const failures: Array<string | null> = [];
      for (const id of ids) {
        let failure: string | null = null;
        const done = ops.dispatch("e2e.note", { id, bodySize }, { quiet: true, onError: (error) => (failure = error.message) });
        if (!wait) continue;
        await done;
        failures.push(failure);
      }
      return failures;
    },
    { ids, bodySize, wait },
  );
}
