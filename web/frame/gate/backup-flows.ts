// Backing up the vault to a file and restoring one, from the settings page, the palette and
// the lock screen; and the vault a restore replaced, kept until the next restore.
import { BACKUP_MEDIA_TYPE, BACKUP_TOO_LARGE, backupFileName, MAX_BACKUP_BYTES } from "../../core/vault/backup";
import { parseSealed } from "../../core/vault/sealed-vault";
import { deleteReplaced, readReplaced, type ReplacedVault } from "../../core/vault/vault-store";
import { resealUnder } from "../../core/vault/vault-gate";
import { APP } from "./app-identity";
import type { Gate } from "./gate.svelte";
import { passwordPrompt } from "./password-prompt.svelte";

export const BACKUP_STARTED = "Backup download started. Check that the file was saved.";
export const RESTORED = "Backup restored. Unlock with its passphrase.";
export const RESTORE_FAILED = "Restore failed. Check the app, passphrase and backup. Your current vault was kept.";
export const UNLOCK_FIRST = "Unlock the current vault before replacing it";

async function askBackupPassphrase(started?: () => void): Promise<string> {
  const passphrase = await passwordPrompt.ask("Choose a backup passphrase");
  if (passphrase === null) throw new Error("Backup cancelled");
  started?.();
  return passphrase;
}

/** The text of a backup of the open vault; nothing of the stored vault changes. */
async function backupPayload(gate: Gate, started?: () => void): Promise<string> {
  const session = gate.session;
  if (!session || !gate.engine) throw new Error("Open your space first");
  await gate.workspace?.refresh();
  if (gate.protectedVault) {
    started?.();
    return session.backupText(null);
  }
  const passphrase = await askBackupPassphrase(started);
  await gate.workspace?.flush();
  return session.backupText(passphrase);
}

function offer(gate: Gate, text: string): void {
  gate.env.download(backupFileName(APP.kind, new Date(gate.env.now())), BACKUP_MEDIA_TYPE, text);
}

/**
 * Downloads a backup; `notify` shows the notice that the palette's "Back up" gives. Resolves
 * whether a backup was offered: false when there is no open vault.
 */
export async function exportBackup(gate: Gate, notify: boolean, started?: () => void): Promise<boolean> {
  if (!gate.session) return false;
  await gate.workspace?.flush();
  offer(gate, await backupPayload(gate, started));
  if (notify) gate.notice = BACKUP_STARTED;
  return true;
}

/** Replaces the stored vault with the chosen backup once its passphrase has opened it. */
export async function restoreBackup(gate: Gate): Promise<void> {
  const file = gate.restoreFile;
  const engine = gate.engine;
  if (!file || !gate.restoreConfirmed || gate.busy || !engine) return;
  gate.busy = true;
  gate.restoreError = "";
  try {
    if (file.size > MAX_BACKUP_BYTES) throw new Error(BACKUP_TOO_LARGE);
    gate.restoreChecking = true;
    try {
      await engine.prove(file, gate.restorePassphrase);
    } finally {
      gate.restoreChecking = false;
    }
    if (gate.unlocked) {
      await Promise.allSettled([...gate.pendingOpens]);
      await gate.workspace?.flush();
    }
    const session = gate.unlocked ? gate.session : null;
    const standing = await engine.standing(session);
    if (standing !== "none" && (!session || standing !== "last")) throw new Error(UNLOCK_FIRST);
    const keepKey = !gate.protectedVault;
    let notice = RESTORED;
    if (session) {
      if (!(await exportBackup(gate, true))) throw new Error(UNLOCK_FIRST);
      notice = `${RESTORED} ${BACKUP_STARTED}`;
      // Exactly the vault just downloaded is replaced, and kept beside the restored one.
      await engine.restore(session, keepKey, gate.env.now());
    } else {
      await engine.restore(null, keepKey, gate.env.now());
    }
    gate.vaultExists = true;
    gate.restoreFile = null;
    gate.restoreConfirmed = false;
    gate.restoreOpen = false;
    gate.notice = notice;
    await gate.lock(true);
  } catch {
    gate.restoreError = RESTORE_FAILED;
  } finally {
    gate.restorePassphrase = "";
    gate.busy = false;
  }
}

/** The vault the last restore replaced, while it is kept. */
export async function replacedVault(gate: Gate): Promise<ReplacedVault | null> {
  return gate.db ? readReplaced(gate.db) : null;
}

/**
 * Downloads the replaced vault as a backup: as it was stored when it had a passphrase, else
 * sealed again under a backup passphrase, as an export of a passwordless vault is.
 */
export async function downloadReplaced(gate: Gate, started?: () => void): Promise<void> {
  const replaced = await replacedVault(gate);
  if (!replaced) throw new Error("The replaced vault is no longer kept");
  const access = replaced.deviceAccess;
  if (access === null || access.salt !== parseSealed(replaced.text, APP.kind).salt) {
    started?.();
    return offer(gate, replaced.text);
  }
  offer(gate, await resealUnder(replaced.text, access.key, await askBackupPassphrase(started), APP.kind));
}

export async function deleteReplacedVault(gate: Gate): Promise<void> {
  if (gate.db) await deleteReplaced(gate.db);
}
