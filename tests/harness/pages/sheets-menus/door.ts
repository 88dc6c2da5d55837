// What the sheets and menus test page lets browser tests reach.
export interface SheetsMenusDoor {
  /** What entries, sheet buttons and `back` ran, in order. */
  log(): string[];
  openSheet(kind: string, args?: Record<string, string>): void;
  closeSheet(): void;
  /** Lets the "slow" sheet's code arrive. */
  finishSlow(): void;
  chunkFailed(): boolean;
  /** Whether every reload check of the page allows a reload now. */
  reloadSafe(): boolean;
  /** Takes the vault's connection away or gives it back. */
  setOnline(online: boolean): void;
  theme(name: "light" | "dark"): void;
  /** Opens a searching menu of this many entries under the "Move to" button. */
  bigMenu(count: number): void;
  /** Puts a query into the open menu's search field and returns the milliseconds until it is laid out. */
  search(query: string): number;
}

export type SheetsMenusWindow = Window & { __SHEETS_MENUS__: SheetsMenusDoor };
