// Backing up the vault to a file and restoring one, from the settings page, the palette and
// the lock screen.
import {
  BACKUP_MEDIA_TYPE,
  BACKUP_TOO_LARGE,
  backupFileName,
  MAX_BACKUP_BYTES,
  proveBackup,
} from "../../core/vault/backup";
import { newKey, parseSealed, readCurrent, seal, unseal, writeCurrent } from "../../core/index";
import { sealedText } from "../../core/vault/sealed-vault";
import { APP } from "./app-identity";
import type { Gate } from "./gate.svelte";
import { passwordPrompt } from "./password-prompt.svelte";

export const BACKUP_STARTED = "Backup download started. Check that the file was saved.";
export const RESTORED = "Backup restored. Unlock with its passphrase.";
export const RESTORE_FAILED = "Restore failed. Check the app, passphrase and backup. Your current vault was kept.";
export const UNLOCK_FIRST = "Unlock the current vault before replacing it";

/** The text of a backup of the open vault, and nothing of the stored vault changes. */
export async function backupPayload(gate: Gate): Promise<string> {
  const session = gate.session;
  if (!session || !gate.db) throw new Error("Open your space first");
  await gate.workspace?.refresh();
  if (gate.protectedVault) return session.lastText;
  const passphrase = await passwordPrompt.ask("Choose a backup passphrase");
  if (passphrase === null) throw new Error("Backup cancelled");
  await gate.workspace?.flush();
  const fresh = await newKey(passphrase);
  const document = await unseal(parseSealed(session.lastText, APP.kind), session.key);
  return sealedText(await seal(document, fresh.key, fresh.salt, APP.kind));
}

/** Downloads a backup; `notify` shows the notice that the palette's "Back up" gives. */
export async function exportBackup(gate: Gate, notify: boolean): Promise<void> {
  if (!gate.session) return;
  await gate.workspace?.flush();
  const text = await backupPayload(gate);
  gate.env.download(backupFileName(APP.kind, new Date(gate.env.now())), BACKUP_MEDIA_TYPE, text);
  if (notify) gate.notice = BACKUP_STARTED;
}

/** Replaces the stored vault with the chosen backup once its passphrase has opened it. */
export async function restoreBackup(gate: Gate): Promise<void> {
  const file = gate.restoreFile;
  const db = gate.db;
  if (!file || !gate.restoreConfirmed || gate.busy || !db) return;
  gate.busy = true;
  gate.error = "";
  try {
    if (file.size > MAX_BACKUP_BYTES) throw new Error(BACKUP_TOO_LARGE);
    const backup = await proveBackup(await file.text(), gate.restorePassphrase, APP.kind);
    if (gate.unlocked) {
      await Promise.allSettled([...gate.pendingOpens]);
      await gate.workspace?.flush();
    }
    const stored = await readCurrent(db);
    if (stored !== null && (!gate.unlocked || stored !== gate.session?.lastText)) throw new Error(UNLOCK_FIRST);
    if (stored !== null) await exportBackup(gate, true);
    const access = gate.protectedVault ? null : { key: backup.key, salt: backup.sealed.salt };
    await writeCurrent(db, stored, backup.text, null, access);
    gate.vaultExists = true;
    gate.restoreFile = null;
    gate.restoreConfirmed = false;
    gate.restoreOpen = false;
    gate.notice = RESTORED;
    if (gate.session) gate.session.lastText = backup.text;
    await gate.lock(true);
  } catch {
    gate.error = RESTORE_FAILED;
  } finally {
    gate.restorePassphrase = "";
    gate.busy = false;
  }
}
