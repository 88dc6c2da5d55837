// The encrypted backup file: the sealed vault envelope in a file the user keeps.
import { deriveKey, parseSealed, unseal, type SealedVault } from "./sealed-vault";

export const MAX_BACKUP_BYTES = 100663296;
export const BACKUP_TOO_LARGE = "Backup exceeds 96 MiB";
export const BACKUP_MEDIA_TYPE = "application/json";

/** "orlu-notes-2026-03-14.zelno": the app kind and the current UTC date. */
export function backupFileName(app: string, now: Date): string {
  return `orlu-${app}-${now.toISOString().slice(0, 10)}.zelno`;
}

export interface ProvenBackup {
  text: string;
  sealed: SealedVault;
  key: CryptoKey;
}

/**
 * Checks a backup file's text and proves that the passphrase opens it, before anything of the
 * current vault is touched.
 */
export async function proveBackup(text: string, passphrase: string, app: string): Promise<ProvenBackup> {
  const sealed = parseSealed(text, app);
  const key = await deriveKey(passphrase, sealed.salt);
  await unseal(sealed, key);
  return { text, sealed, key };
}
