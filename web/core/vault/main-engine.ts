// The vault engine on the page's own thread: what runs where a worker cannot start, and what
// the vault worker itself runs.
import { proveBackup, type ProvenBackup } from "./backup";
import type { OpenOutcome, OpenRequest, StoredStanding, VaultEngine } from "./sealed-session";
import { APP_KIND, decodePlain } from "./sealed-vault";
import { loadOpened, openSealedText, type VaultSession } from "./vault-gate";
import { currentChanged, readCurrent, replaceCurrent, storedVaultExists, StoreError, writeCurrent } from "./vault-store";

export const NOTHING_PROVEN = "Choose a backup and its passphrase first";
export const UNLOCK_FIRST_MESSAGE = "Unlock the current vault before replacing it";

export class MainVaultEngine implements VaultEngine<VaultSession> {
  #proven: ProvenBackup | null = null;

  constructor(
    readonly db: IDBDatabase,
    readonly app = APP_KIND,
  ) {}

  async open(request: OpenRequest): Promise<OpenOutcome<VaultSession>> {
    const opened = await openSealedText(this.db, request, this.app);
    if (!opened.ok) return opened;
    try {
      return { ok: true, session: opened.session, document: loadOpened(opened.session, decodePlain(opened.plain)) };
    } catch (error) {
      return { ok: false, existed: !opened.created, error };
    }
  }

  forget(_session: VaultSession): void {
    // Nothing outlives the session object on this thread.
  }

  async standing(session: VaultSession | null): Promise<StoredStanding> {
    if (!(await storedVaultExists(this.db))) return "none";
    if (!session) return "other";
    if (!(await currentChanged(this.db, session.lastText))) return "last";
    return (await readCurrent(this.db)) === session.lastText ? "last" : "other";
  }

  async prove(file: Blob, passphrase: string): Promise<void> {
    this.#proven = null;
    this.#proven = await proveBackup(await file.text(), passphrase, this.app);
  }

  async restore(session: VaultSession | null, keepKey: boolean, at: number): Promise<void> {
    const proven = this.#proven;
    if (!proven) throw new StoreError(NOTHING_PROVEN);
    const access = keepKey ? { key: proven.key, salt: proven.sealed.salt } : null;
    if (session) {
      await session.run(async () => {
        const exported = session.exportedFrom;
        if (exported === null) throw new StoreError(UNLOCK_FIRST_MESSAGE);
        await replaceCurrent(this.db, exported, proven.text, access, at);
        session.lastText = proven.text;
      });
    } else {
      await writeCurrent(this.db, null, proven.text, null, access);
    }
    this.#proven = null;
  }
}
