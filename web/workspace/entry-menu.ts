// The menu of one note or folder in the sidebar's lists, as data: each item says what it
// stands for and why it cannot run now (false when it can). Screens attach the actions.
import { folderName, isFolder, pageTitle, placementOf, renameCheck, treeOrder, type VaultRecord, type VaultState } from "../core/index";
import { deleteBlock } from "./delete-request";
import { opOffered } from "./op-offered";
import type { TreeSort } from "./tree-sort";

export type EntryList = "files" | "recent" | "bookmarks";

export type EntryAction =
  | "open"
  | "new-note"
  | "new-folder"
  | "open-pane"
  | "open-window"
  | "rename"
  | "move"
  | "move-up"
  | "move-down"
  | "copy-link"
  | "archive"
  | "restore"
  | "delete";

export interface EntryMenuItem {
  label: string;
  disabled: false | string;
  danger?: true;
  separator?: true;
  /** What the item does; absent on a separator. */
  action?: EntryAction;
}

export interface EntryMenuInput {
  /** The Files tree's order: moving up and down follows the tree, whichever list asks. */
  sort: TreeSort;
  list: EntryList;
  /** Whether the app can open note windows. */
  noteWindows: boolean;
}

export const STAYS_HERE = "This folder stays here.";

function entryTitle(rec: VaultRecord): string {
  return (isFolder(rec) ? folderName(rec) : pageTitle(rec)) || "Untitled";
}

/** The menu's accessible name. */
export function entryMenuLabel(state: VaultState, id: string): string {
  const rec = state.resolve(id);
  return `Actions for ${rec ? entryTitle(rec) : "Untitled"}`;
}

function facet(rec: VaultRecord, name: string): Record<string, unknown> | undefined {
  const value = rec[name];
  return value && typeof value === "object" && !Array.isArray(value) ? (value as Record<string, unknown>) : undefined;
}

/** Locked folders and folders that belong to a page keep their place. */
export function isFixedFolder(rec: VaultRecord): boolean {
  return isFolder(rec) && (rec["locked"] === true || typeof rec["bind"] === "string");
}

/** The op that renames a record of this kind; null when its name comes from its fields. */
function renameOp(rec: VaultRecord): string | null {
  if (rec.type !== "item" || facet(rec, "body")) return "page.rename";
  if (facet(rec, "task")) return "todo.edit";
  if (facet(rec, "time")?.["source"] === "kora") return "item.rename";
  return null;
}

/** The Rename item, or null when its op is not there yet. */
function renameItem(rec: VaultRecord, state: VaultState): EntryMenuItem | null {
  if (isFolder(rec)) return { label: "Rename", disabled: renameCheck(state, rec.id) ?? false, action: "rename" };
  if (typeof facet(rec, "body")?.["date"] === "string") return { label: "Rename", disabled: "Daily notes are named by their date.", action: "rename" };
  const op = renameOp(rec);
  if (op === null) return { label: "Rename", disabled: "This name is computed from its fields", action: "rename" };
  return opOffered(op) ? { label: "Rename", disabled: false, action: "rename" } : null;
}

function stepReason(state: VaultState, rec: VaultRecord, sort: TreeSort, up: boolean): string | false {
  if (isFixedFolder(rec)) return STAYS_HERE;
  if (sort !== "manual") return "Choose Custom order in Files to rearrange.";
  const parent = isFolder(rec) ? rec["parent"] : placementOf(rec);
  const order = typeof parent === "string" ? treeOrder(state, parent) : [];
  const at = order.findIndex((entry) => entry.id === rec.id);
  if (at < 0) return rec.archived ? "Restore this note to rearrange it." : "This entry stays here.";
  if (up) return at === 0 ? "Already first." : false;
  return at === order.length - 1 ? "Already last." : false;
}

export function entryMenu(state: VaultState, id: string, { sort, list, noteWindows }: EntryMenuInput): EntryMenuItem[] {
  const rec = state.resolve(id);
  if (!rec) return [];
  const folder = rec.type === "folder";
  const items: EntryMenuItem[] = [{ label: "Open", disabled: false, action: "open" }];
  if (folder) {
    items.push({ label: "New note here", disabled: false, action: "new-note" }, { label: "New folder here", disabled: false, action: "new-folder" });
  } else {
    items.push({ label: "Open in new pane", disabled: false, action: "open-pane" });
    if (noteWindows) items.push({ label: "Open in new window", disabled: false, action: "open-window" });
  }
  const rename = renameItem(rec, state);
  if (rename) items.push(rename);
  items.push({ label: "Move to…", disabled: isFixedFolder(rec) ? STAYS_HERE : false, action: "move" });
  const inFolder = list === "recent" ? " in folder" : "";
  items.push(
    { label: `Move up${inFolder}`, disabled: stepReason(state, rec, sort, true), action: "move-up" },
    { label: `Move down${inFolder}`, disabled: stepReason(state, rec, sort, false), action: "move-down" },
    { label: "Copy link", disabled: false, action: "copy-link" },
  );
  if (!folder) items.push(rec.archived ? { label: "Restore", disabled: false, action: "restore" } : { label: "Archive", disabled: false, action: "archive" });
  items.push({ label: "", disabled: false, separator: true }, { label: "Delete…", disabled: deleteBlock(state, rec.id) ?? false, danger: true, action: "delete" });
  return items;
}
