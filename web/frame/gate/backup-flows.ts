// Backing up the vault to a file and restoring one, from the settings page, the palette and
// the lock screen; and the vault a restore replaced, kept until the next restore.
import {
  BACKUP_MEDIA_TYPE,
  BACKUP_TOO_LARGE,
  backupFileName,
  MAX_BACKUP_BYTES,
  proveBackup,
} from "../../core/vault/backup";
import {
  deleteReplaced,
  newKey,
  parseSealed,
  readCurrent,
  readReplaced,
  replaceCurrent,
  seal,
  unseal,
  writeCurrent,
  type ReplacedVault,
} from "../../core/index";
import { sealedText } from "../../core/vault/sealed-vault";
import { APP } from "./app-identity";
import type { Gate } from "./gate.svelte";
import { passwordPrompt } from "./password-prompt.svelte";

export const BACKUP_STARTED = "Backup download started. Check that the file was saved.";
export const RESTORED = "Backup restored. Unlock with its passphrase.";
export const RESTORE_FAILED = "Restore failed. Check the app, passphrase and backup. Your current vault was kept.";
export const UNLOCK_FIRST = "Unlock the current vault before replacing it";

/** A backup's text and the stored text it was made from. */
interface Payload {
  text: string;
  from: string;
}

async function askBackupPassphrase(started?: () => void): Promise<string> {
  const passphrase = await passwordPrompt.ask("Choose a backup passphrase");
  if (passphrase === null) throw new Error("Backup cancelled");
  started?.();
  return passphrase;
}

/** The document of `text`, opened with `key`, sealed again under a new key from `passphrase`. */
async function resealUnder(text: string, key: CryptoKey, passphrase: string): Promise<string> {
  const fresh = await newKey(passphrase);
  const document = await unseal(parseSealed(text, APP.kind), key);
  return sealedText(await seal(document, fresh.key, fresh.salt, APP.kind));
}

/** The text of a backup of the open vault; nothing of the stored vault changes. */
async function backupPayload(gate: Gate, started?: () => void): Promise<Payload> {
  const session = gate.session;
  if (!session || !gate.db) throw new Error("Open your space first");
  await gate.workspace?.refresh();
  if (gate.protectedVault) {
    started?.();
    return { text: session.lastText, from: session.lastText };
  }
  const passphrase = await askBackupPassphrase(started);
  await gate.workspace?.flush();
  // Key and text are read together: a protection change replaces both at once.
  const { lastText, key } = session;
  return { text: await resealUnder(lastText, key, passphrase), from: lastText };
}

function offer(gate: Gate, text: string): void {
  gate.env.download(backupFileName(APP.kind, new Date(gate.env.now())), BACKUP_MEDIA_TYPE, text);
}

/**
 * Downloads a backup; `notify` shows the notice that the palette's "Back up" gives. Resolves
 * with the stored text the backup holds, or null when there is no open vault.
 */
export async function exportBackup(gate: Gate, notify: boolean, started?: () => void): Promise<string | null> {
  if (!gate.session) return null;
  await gate.workspace?.flush();
  const payload = await backupPayload(gate, started);
  offer(gate, payload.text);
  if (notify) gate.notice = BACKUP_STARTED;
  return payload.from;
}

/** Replaces the stored vault with the chosen backup once its passphrase has opened it. */
export async function restoreBackup(gate: Gate): Promise<void> {
  const file = gate.restoreFile;
  const db = gate.db;
  if (!file || !gate.restoreConfirmed || gate.busy || !db) return;
  gate.busy = true;
  gate.restoreError = "";
  try {
    if (file.size > MAX_BACKUP_BYTES) throw new Error(BACKUP_TOO_LARGE);
    const backup = await proveBackup(await file.text(), gate.restorePassphrase, APP.kind);
    if (gate.unlocked) {
      await Promise.allSettled([...gate.pendingOpens]);
      await gate.workspace?.flush();
    }
    const stored = await readCurrent(db);
    const session = gate.session;
    if (stored !== null && (!gate.unlocked || !session || stored !== session.lastText)) throw new Error(UNLOCK_FIRST);
    const access = gate.protectedVault ? null : { key: backup.key, salt: backup.sealed.salt };
    let notice = RESTORED;
    if (session) {
      const backedUp = await exportBackup(gate, true);
      if (backedUp === null) throw new Error(UNLOCK_FIRST);
      notice = `${RESTORED} ${BACKUP_STARTED}`;
      // Exactly the vault just downloaded is replaced, and kept beside the restored one.
      await session.run(async () => {
        await replaceCurrent(db, backedUp, backup.text, access, gate.env.now());
        session.lastText = backup.text;
      });
    } else {
      await writeCurrent(db, null, backup.text, null, access);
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
  offer(gate, await resealUnder(replaced.text, access.key, await askBackupPassphrase(started)));
}

export async function deleteReplacedVault(gate: Gate): Promise<void> {
  if (gate.db) await deleteReplaced(gate.db);
}
