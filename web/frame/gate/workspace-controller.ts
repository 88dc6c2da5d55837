/** What the app root asks of the workspace it shows. */
export interface WorkspaceController {
  /** Saves every pending draft and edit; rejects with a message when that fails. */
  flush(): Promise<void>;
  /** Takes in what another window wrote to the vault. */
  refresh(): Promise<void>;
  whenReady(): Promise<void>;
  showSettings(): Promise<void>;
  closeSettings(): void;
  /** Stores one preference of the vault; the gate uses it for the theme. */
  setPreference?(key: string, value: unknown): Promise<void>;
}


/**
 * A flush that could not store everything. It carries no text of its own, so each flow that
 * stops on it (lock, close, protection change) says so in its own words.
 */
export class UnsavedWork extends Error {
  override readonly name = "UnsavedWork";

  constructor(cause: unknown) {
    super("", { cause });
  }
}
