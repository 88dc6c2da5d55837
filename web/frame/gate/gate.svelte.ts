// The vault gate of one window: opening and creating the vault, locking, closing, the theme,
// and password protection. It owns the window's key; the workspace it shows never sees it.
import { defaultDocument } from "../../core/document/default-document";
import type { VaultDocument } from "../../core/document/document";
import { openStore, readDeviceAccess } from "../../core/vault/vault-store";
import type { OpenRequest, SealedSession, VaultEngine } from "../../core/vault/sealed-session";
import { storedVaultExists } from "../../core/vault/vault-store";
import { APP, type Theme } from "./app-identity";
import { passwordPrompt } from "./password-prompt.svelte";
import { startVaultWorker, vaultEngine } from "./vault-worker";
import type { WorkspaceController } from "./workspace-controller";

export const IDLE_LOCK_MS = 300000;
export const IDLE_CHECK_MS = 1000;

export const MESSAGES = {
  storage: "Cannot read your local vault. Storage may be unavailable.",
  mismatch: "Passphrases do not match",
  unlock: "Could not unlock. Check your passphrase or restore a valid backup.",
  create: "Could not create vault",
  lockSave: "Save failed. Your draft is still in memory.",
  hiddenSave: "Could not save your draft",
  closeSave: "Could not save before closing. Your draft is still open.",
  protectionOnRail: "Could not turn on password protection. Your space is still open.",
  preference: "Could not save",
} as const;

/** Ctrl+Shift+L or Cmd+Shift+L, on every platform, the letter in either case. */
export function isLockCombo(event: Pick<KeyboardEvent, "key" | "ctrlKey" | "metaKey" | "shiftKey" | "altKey">): boolean {
  return (event.ctrlKey || event.metaKey) && event.shiftKey && !event.altKey && event.key.toLowerCase() === "l";
}

/** The window's ties to the page and the host, replaceable in tests. */
export interface GateEnvironment {
  indexedDB: () => IDBFactory;
  /** The window's vault worker, started at once; null where the vault runs on this thread. */
  vaultWorker: () => Promise<Worker | null>;
  now: () => number;
  reload: () => void;
  hidden: () => boolean;
  /** The desktop host's bridge, when running under it. */
  host: () => { invoke(command: string, args: Record<string, unknown>): Promise<unknown> } | null;
  download: (name: string, type: string, text: string) => void;
  persistStorage: () => void;
  /** Keeps a notice across the reload that locking is, so the lock screen can show it. */
  carryNotice: (notice: string) => void;
  takeCarriedNotice: () => string;
}

const CARRIED_NOTICE = "zelno-notice";

export const browserEnvironment: GateEnvironment = {
  indexedDB: () => indexedDB,
  // Started once the first frame is on screen: a worker's start would otherwise delay it.
  vaultWorker: () => new Promise((painted) => requestAnimationFrame(() => setTimeout(painted))).then(startVaultWorker),
  now: () => Date.now(),
  reload: () => location.reload(),
  hidden: () => document.visibilityState === "hidden",
  host: () => (window as unknown as { __ZELNO_HOST__?: ReturnType<GateEnvironment["host"]> }).__ZELNO_HOST__ ?? null,
  download(name, type, text) {
    const url = URL.createObjectURL(new Blob([text], { type }));
    const link = document.createElement("a");
    link.href = url;
    link.download = name;
    link.hidden = true;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 1000);
  },
  persistStorage() {
    void navigator.storage?.persist?.().catch(() => undefined);
  },
  carryNotice(notice) {
    try {
      sessionStorage.setItem(CARRIED_NOTICE, notice);
    } catch {
      // Without session storage the notice is lost with the reload; nothing else is.
    }
  },
  takeCarriedNotice() {
    try {
      const notice = sessionStorage.getItem(CARRIED_NOTICE) ?? "";
      sessionStorage.removeItem(CARRIED_NOTICE);
      return notice;
    } catch {
      return "";
    }
  },
};

function messageOf(error: unknown): string {
  if (error instanceof Error) return error.message;
  return typeof error === "string" ? error : "";
}

export class Gate {
  loading = $state(true);
  storeReady = $state(false);
  vaultExists = $state(false);
  unlocked = $state(false);
  busy = $state(false);
  /** While a vault is being opened or created: reading, deriving and unsealing in the worker. */
  opening = $state(false);
  protectedVault = $state(true);
  passphrase = $state("");
  repeat = $state("");
  error = $state("");
  /** A restore's failure, shown in the restore dialog rather than on the page. */
  restoreError = $state("");
  /** While the chosen backup is being read and opened with its passphrase. */
  restoreChecking = $state(false);
  notice = $state("");
  document = $state.raw<VaultDocument>(defaultDocument());
  theme = $state<Theme>("light");
  closing = $state(false);
  locking = $state(false);
  restoreOpen = $state(false);
  restoreFile = $state.raw<File | null>(null);
  restorePassphrase = $state("");
  restoreConfirmed = $state(false);
  /** Bumped whenever the workspace must start from a fresh document. */
  generationShown = $state(0);

  readonly env: GateEnvironment;
  db: IDBDatabase | null = null;
  /** Opens, saves and restores the vault: in the window's vault worker, or on this thread. */
  engine: VaultEngine | null = null;
  session: SealedSession | null = null;
  workspace: WorkspaceController | null = null;
  generation = 0;
  lastActivity: number;
  readonly pendingOpens = new Set<Promise<unknown>>();
  /** An automatic opening that finished while hidden; it runs again once the page shows. */
  reopenWhenVisible = false;
  #timer: ReturnType<typeof setInterval> | null = null;
  #teardown: Array<() => void> = [];

  constructor(env: GateEnvironment = browserEnvironment) {
    this.env = env;
    this.lastActivity = env.now();
  }

  // ---- start and opening -------------------------------------------------------------

  async start(): Promise<void> {
    this.#listen(window, "zelno-theme", (event) => {
      const detail = (event as CustomEvent).detail;
      if (detail === "light" || detail === "dark") this.applyTheme(detail);
    });
    this.notice = this.env.takeCarriedNotice();
    try {
      // The worker starts while the store opens.
      const worker = this.env.vaultWorker();
      this.db = await openStore(APP.kind, this.env.indexedDB());
      this.engine = await vaultEngine(this.db, worker);
      // The vault itself is read once, by the opening.
      this.vaultExists = await storedVaultExists(this.db);
      this.storeReady = true;
      const access = this.vaultExists ? await readDeviceAccess(this.db) : null;
      if (!this.vaultExists || access) await this.open(true);
    } catch {
      this.error = MESSAGES.storage;
    }
    this.loading = false;
    this.#listen(window, "zelno-close-request", () => void this.closeRequest());
    this.#listen(window, "pointerdown", () => this.touch(), true);
    this.#listen(window, "keydown", (event) => this.keyDown(event as KeyboardEvent), true);
    this.#listen(document, "visibilitychange", () => this.visibilityChanged());
    this.#listen(window, "pagehide", () => this.pageHide());
    this.#listen(window, "zelno-download-failed", (event) => this.downloadFailed((event as CustomEvent).detail));
    this.#timer = setInterval(() => this.checkIdle(), IDLE_CHECK_MS);
  }

  dispose(): void {
    for (const undo of this.#teardown) undo();
    this.#teardown = [];
    if (this.#timer) clearInterval(this.#timer);
    this.db?.close();
  }

  #listen(target: EventTarget, type: string, handler: (event: Event) => void, capture = false): void {
    target.addEventListener(type, handler, capture);
    this.#teardown.push(() => target.removeEventListener(type, handler, capture));
  }

  /** Opens the stored vault, or creates one; automatic mode uses the device key and asks nothing. */
  async open(automatic: boolean): Promise<void> {
    const engine = this.engine;
    if (!engine) return;
    this.busy = true;
    this.opening = true;
    this.error = "";
    const generation = ++this.generation;
    const request: OpenRequest = automatic
      ? { mode: "automatic" }
      : { mode: "passphrase", passphrase: this.passphrase, repeat: this.repeat };
    try {
      const opened = await engine.open(request);
      if (!opened.ok) {
        this.session = null;
        this.document = defaultDocument();
        this.error = opened.existed ? MESSAGES.unlock : messageOf(opened.error) || MESSAGES.create;
        return;
      }
      this.vaultExists = true;
      if (this.#stale(generation, automatic)) {
        engine.forget(opened.session);
        return;
      }
      const { session, document } = opened;
      this.session = session;
      this.protectedVault = session.protectedVault;
      this.document = document;
      this.applyTheme(document.prefs["theme"] === "dark" ? "dark" : "light");
      this.unlocked = true;
      // What the lock screen said (a restore's notice) has been read by whoever typed the passphrase.
      if (!automatic) this.notice = "";
      this.generationShown += 1;
      this.lastActivity = this.env.now();
      this.env.persistStorage();
    } catch (error) {
      this.session = null;
      this.document = defaultDocument();
      this.error = this.vaultExists ? MESSAGES.unlock : messageOf(error) || MESSAGES.create;
    } finally {
      this.passphrase = "";
      this.repeat = "";
      this.busy = false;
      this.opening = false;
    }
  }

  /** A lock attempt or a hidden page drops an opening that is still running. */
  #stale(generation: number, automatic: boolean): boolean {
    if (generation !== this.generation) return true;
    if (this.env.hidden()) {
      // Nothing else would open an unprotected vault until a reload: try again when shown.
      if (automatic) this.reopenWhenVisible = true;
      return true;
    }
    return false;
  }

  // ---- locking -----------------------------------------------------------------------

  async lock(force = false): Promise<void> {
    if (this.locking && !force) return;
    this.generation += 1;
    if (!this.unlocked) {
      this.passphrase = "";
      this.repeat = "";
      this.session = null;
      return;
    }
    this.locking = true;
    this.error = "";
    passwordPrompt.cancel();
    try {
      if (!force) {
        await Promise.allSettled([...this.pendingOpens]);
        await this.workspace?.flush();
      }
      this.session = null;
      this.passphrase = "";
      this.repeat = "";
      this.restorePassphrase = "";
      if (this.notice) this.env.carryNotice(this.notice);
      this.env.reload();
    } catch (error) {
      this.error = messageOf(error) || MESSAGES.lockSave;
    }
  }

  /** The curtain's "Return to your draft". */
  returnToDraft(): void {
    this.locking = false;
    this.error = "";
  }

  touch(): void {
    this.lastActivity = this.env.now();
  }

  keyDown(event: KeyboardEvent): void {
    this.touch();
    if (isLockCombo(event) && this.lockShortcut()) event.preventDefault();
  }

  checkIdle(): void {
    if (this.protectedVault && this.unlocked && this.env.now() - this.lastActivity >= IDLE_LOCK_MS) void this.lock();
  }

  /** Ctrl/Cmd+Shift+L. Returns whether it locked. */
  lockShortcut(): boolean {
    if (!this.unlocked || !this.protectedVault) return false;
    void this.lock();
    return true;
  }

  visibilityChanged(): void {
    if (!this.env.hidden()) {
      if (this.reopenWhenVisible && !this.unlocked && !this.busy) {
        this.reopenWhenVisible = false;
        void this.open(true);
      }
      return;
    }
    if (!this.unlocked) return;
    if (this.protectedVault) {
      void this.lock();
      return;
    }
    this.workspace?.flush().catch((error: unknown) => {
      this.error = messageOf(error) || MESSAGES.hiddenSave;
    });
  }

  /** The desktop host could not save a download to disk. */
  downloadFailed(detail: unknown): void {
    const { name, message } = (detail ?? {}) as { name?: unknown; message?: unknown };
    const file = typeof name === "string" && name ? name : "the download";
    const why = typeof message === "string" && message ? ` ${message}` : "";
    this.error = `Could not save ${file}.${why}`;
  }

  pageHide(): void {
    this.session = null;
  }

  async closeRequest(): Promise<void> {
    if (this.closing) return;
    this.closing = true;
    try {
      await this.workspace?.flush();
      const host = this.env.host();
      if (host) await host.invoke("zelno_window", { action: "close" });
      else this.closing = false; // a plain browser tab stays open
    } catch {
      this.closing = false;
      this.error = MESSAGES.closeSave;
    }
  }

  // ---- theme -------------------------------------------------------------------------

  applyTheme(theme: Theme): void {
    this.theme = theme;
    document.documentElement.setAttribute("data-theme", theme);
  }

  toggleTheme(): void {
    this.setTheme(this.theme === "dark" ? "light" : "dark");
  }

  setTheme(theme: Theme): void {
    this.applyTheme(theme);
    if (!this.unlocked) return;
    this.workspace?.setPreference?.("theme", theme).catch((error: unknown) => {
      this.error = messageOf(error) || MESSAGES.preference;
    });
  }

  // ---- password protection -----------------------------------------------------------

  async protectionOff(): Promise<void> {
    const session = this.session;
    if (!session) throw new Error("Open your space first");
    this.busy = true;
    try {
      await this.workspace?.flush();
      await session.protectionOff();
      this.protectedVault = false;
    } finally {
      this.busy = false;
    }
  }

  /**
   * Resolves false when the prompt was cancelled; throws when the change failed. `started` is
   * told once a passphrase was given and the change runs.
   */
  async protectionOn(started?: () => void): Promise<boolean> {
    const passphrase = await passwordPrompt.ask("Turn on password protection");
    if (passphrase === null) return false;
    const session = this.session;
    if (!session) throw new Error("Open your space first");
    started?.();
    this.busy = true;
    try {
      await this.workspace?.flush();
      await Promise.allSettled([...this.pendingOpens]);
      await session.protectionOn(passphrase);
      this.protectedVault = true;
      await this.lock(true);
      return true;
    } finally {
      this.busy = false;
    }
  }

  /** The rail's lock: locks, or offers protection when it is off. */
  async railLock(): Promise<void> {
    if (this.protectedVault) return this.lock();
    try {
      await this.protectionOn();
    } catch (error) {
      this.error = messageOf(error) || MESSAGES.protectionOnRail;
    }
  }
}
