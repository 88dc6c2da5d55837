// The folder page's words and counts, apart from its markup.
import { pagesOf, subfolders, type VaultState } from "../../core/index";
import type { TreeSort } from "../tree-sort";

export const PAGE_ACTIONS_OWNER = "zelno-vault-page";
export const EMPTY_FOLDER = "Nothing here yet. Create a note or folder to get started.";
export const CREATE_FAILED = "Could not create folder";
export const CUSTOM_ORDER_ONLY = "Choose Custom order to rearrange.";

const counted = (count: number, word: string) => `${count} ${word}${count === 1 ? "" : "s"}`;

/** "2 notes · 1 folder": what lies directly in the folder. */
export function contentsLine(state: VaultState, folderId: string): string {
  return `${counted(pagesOf(state, folderId).length, "note")} · ${counted(subfolders(state, folderId, "notes").length, "folder")}`;
}

/** The line under the list: how to rearrange, or how to be able to. */
export function arrangeHint(sort: TreeSort): string {
  return sort === "manual"
    ? "Drag to reorder or move into a folder. Alt+↑/↓ reorders the focused entry."
    : "Choose Custom order to drag and rearrange entries.";
}
