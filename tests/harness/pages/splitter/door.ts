// What the splitter's test page lets browser tests reach.
import type { Prefs } from "../../../../web/core/index";

export interface SplitterDoor {
  /** The preferences the fake vault holds. */
  stored(): Prefs;
  /** How many preference writes reached the fake vault. */
  saves(): number;
  /** Settles pending preference writes. */
  flush(): Promise<void>;
  /** Installs stored preferences again, as when another window wrote the vault. */
  reinstall(stored: Prefs): void;
  /** How often the terminal's custom toggle ran. */
  toggles(): number;
}
