// What the folder page's test page lets browser tests reach, as `window.__FOLDER_PAGE__`.
export interface FolderDoor {
  /** The ids of a folder's children in custom order. */
  order(folderId: string): string[];
  /** The folder a note or folder sits in, or null when it is gone. */
  parentOf(id: string): string | null;
  title(id: string): string | null;
  archived(id: string): boolean | null;
  /** The address as the router has it. */
  hash(): string;
  theme(name: "light" | "dark"): void;
  /** Opens an entry's menu as the Files tree does, with the rename dialog rather than a row. */
  filesMenu(id: string): void;
}

export type FolderWindow = Window & { __FOLDER_PAGE__: FolderDoor };
