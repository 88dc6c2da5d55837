// What the sheets and menus test page lets browser tests reach.
export interface SheetsMenusDoor {
  /** What entries, sheet buttons and `back` ran, in order. */
  log(): string[];
  openSheet(kind: string, args?: Record<string, string>): void;
  closeSheet(): void;
  /** Lets the "slow" sheet's code arrive. */
  finishSlow(): void;
  chunkFailed(): boolean;
  /** Takes the vault's connection away or gives it back. */
  setOnline(online: boolean): void;
  theme(name: "light" | "dark"): void;
}

export type SheetsMenusWindow = Window & { __SHEETS_MENUS__: SheetsMenusDoor };
