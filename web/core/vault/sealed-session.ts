// What a window's unlocked vault does with its key, whether that runs on the page's own thread
// or in the vault worker: the same calls, the same answers and the same messages.
import type { VaultDocument } from "../document/document";
import type { Prefs } from "../document/prefs";
import type { CommitBatch, CommittedCall } from "./vault-commit";

export const LOCKED_MESSAGE = "Vault is locked";

/**
 * What a write changed, beside the finished document: enough for a copy of the document held
 * elsewhere to follow without being sent the whole of it.
 */
export type PersistStep =
  | { kind: "commit"; batch: CommitBatch; call?: CommittedCall | undefined }
  | { kind: "prefs"; prefs: Prefs };

/** The stored vault, taken in because another window wrote it. */
export interface Reloaded {
  document: VaultDocument;
  /** Whether records, bodies or the revision changed; left out when only a comparison can tell. */
  differs?: boolean;
}

export interface SealedSession {
  readonly protectedVault: boolean;
  /** Seals `document` (reached by `step`) and writes it by compare-and-swap; throws when not stored. */
  persist(document: VaultDocument, step: PersistStep): Promise<void>;
  /** The stored document, loaded and validated, when another window wrote it since; else null. */
  reload(): Promise<Reloaded | null>;
  /** Keeps the key on this device, so the vault opens without a password. */
  protectionOff(): Promise<void>;
  /** Re-seals the stored vault under a passphrase and forgets the device key. */
  protectionOn(passphrase: string): Promise<void>;
  /**
   * The text of a backup of the stored vault: as stored when it has a passphrase, else sealed
   * again under `passphrase`. What it was made from is what a restore may then replace.
   */
  backupText(passphrase: string | null): Promise<string>;
}

export type OpenRequest = { mode: "automatic" } | { mode: "passphrase"; passphrase: string; repeat: string };

export type OpenOutcome<S extends SealedSession = SealedSession> =
  | { ok: true; session: S; document: VaultDocument }
  /** `existed`: a stored vault would not open, rather than a new one could not be made. */
  | { ok: false; existed: boolean; error: unknown };

/** Where the stored vault stands against a window's session, before a restore replaces it. */
export type StoredStanding = "none" | "last" | "other";

/** One window's access to the stored vault: opening it, and replacing it with a backup. */
export interface VaultEngine<S extends SealedSession = SealedSession> {
  open(request: OpenRequest): Promise<OpenOutcome<S>>;
  /** Drops an opening that finished after the window stopped wanting it. */
  forget(session: S): void;
  standing(session: S | null): Promise<StoredStanding>;
  /** Checks that a backup file opens with its passphrase, and keeps it for `restore`. */
  prove(file: Blob, passphrase: string): Promise<void>;
  /**
   * Writes the proven backup: over exactly the vault `session` last exported, kept beside it,
   * or, without a session, where no vault is stored. `keepKey` keeps the backup's key on this
   * device, as a vault without a password keeps its own.
   */
  restore(session: S | null, keepKey: boolean, at: number): Promise<void>;
}
