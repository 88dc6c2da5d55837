// The file tree as a flat list of rows in display order, the one thing the tree draws from:
// only the rows in view are drawn, yet the keyboard, reveal and drag work over all of them.
import { folderAncestors, isFolder, placementOf, topFolders, type VaultRecord, type VaultState } from "../core/index";
import { sortChildren, type TreeSort } from "./tree-sort";

export type TreeRowKind = "folder" | "note" | "new-folder";

export interface TreeRow {
  /** The record's id; the new-folder row is "new-folder:" + the folder it is created in. */
  id: string;
  kind: TreeRowKind;
  depth: number;
  /** A folder's notes, its subfolders' included; 0 for other rows. */
  count: number;
}

export interface TreeRowsInput {
  sort: TreeSort;
  /** The stored expansion: "notes." + folder id → open or not. */
  trees: unknown;
  /** The current note or folder. */
  current: string | null;
  /** The ids of the notes a search found, or null without a search. */
  search: readonly string[] | null;
  /** The folder showing the inline new-folder row. */
  creating: string | null;
}

export const NEW_FOLDER_ROW = "new-folder:";

/** The key of a folder in the `trees` preference. */
export const treeKey = (folderId: string) => `notes.${folderId}`;

// Deeper than any real tree; stops a walk over a corrupt one.
const MAX_DEPTH = 64;

// A folder's children list is shared by every state in which none of them changed, so only
// the folders an edit touched are counted again.
const ownCounts = new WeakMap<readonly VaultRecord[], { folderId: string; count: number }>();

function ownCount(state: VaultState, folderId: string): number {
  const children = state.childrenOf(folderId);
  const known = ownCounts.get(children);
  if (known?.folderId === folderId) return known.count;
  let count = 0;
  for (const rec of children) {
    if (rec.type !== "folder" && !rec.archived && placementOf(rec) === folderId) count++;
  }
  ownCounts.set(children, { folderId, count });
  return count;
}

/**
 * Every folder's count of unarchived notes and pages in it and below it, added up from the
 * entries towards the root once per vault state.
 */
export function folderCounts(state: VaultState): ReadonlyMap<string, number> {
  return state.view("workspace:folder-counts", (s) => {
    const counts = new Map<string, number>();
    const get = (id: string) => s.get(id);
    for (const folder of s.recordsOfType("folder")) {
      const own = ownCount(s, folder.id);
      if (own === 0) continue;
      counts.set(folder.id, (counts.get(folder.id) ?? 0) + own);
      for (const up of folderAncestors(get, folder.id)) {
        if (!isFolder(s.get(up))) break;
        counts.set(up, (counts.get(up) ?? 0) + own);
      }
    }
    return counts;
  });
}

function storedOpen(trees: unknown, folderId: string): boolean | undefined {
  if (!trees || typeof trees !== "object") return undefined;
  const value = (trees as Record<string, unknown>)[treeKey(folderId)];
  return typeof value === "boolean" ? value : undefined;
}

/** The folders open when nothing is stored for them: the way down to the current entry, and the Inbox. */
export function defaultOpenFolders(state: VaultState, current: string | null): Set<string> {
  const open = new Set<string>();
  const inbox = state.folderWithRole("inbox");
  if (inbox) open.add(inbox.id);
  const rec = current ? state.resolve(current) : undefined;
  const folderId = isFolder(rec) ? rec.id : placementOf(rec);
  if (folderId && isFolder(state.get(folderId))) {
    open.add(folderId);
    for (const up of folderAncestors((id) => state.get(id), folderId)) open.add(up);
  }
  return open;
}

/** The folders that lead to the notes a search found. */
function searchPaths(state: VaultState, found: ReadonlySet<string>): Set<string> {
  const folders = new Set<string>();
  for (const id of found) {
    const folderId = placementOf(state.get(id));
    if (!folderId || folders.has(folderId)) continue;
    folders.add(folderId);
    for (const up of folderAncestors((other) => state.get(other), folderId)) {
      if (folders.has(up)) break;
      folders.add(up);
    }
  }
  return folders;
}

export function treeRows(state: VaultState, { sort, trees, current, search, creating }: TreeRowsInput): TreeRow[] {
  const counts = folderCounts(state);
  const defaults = defaultOpenFolders(state, current);
  const found = search ? new Set(search) : null;
  const paths = found ? searchPaths(state, found) : null;
  // The folders above an open name row stay open, or the row could not be seen.
  const forced = new Set(creating ? folderAncestors((id) => state.get(id), creating) : []);
  const isOpen = (id: string) => paths !== null || forced.has(id) || (storedOpen(trees, id) ?? defaults.has(id));

  const rows: TreeRow[] = [];
  const roots = topFolders(state, "notes");
  const newRow = (folderId: string, depth: number): TreeRow => ({ id: NEW_FOLDER_ROW + folderId, kind: "new-folder", depth, count: 0 });

  const visit = (folder: VaultRecord, depth: number) => {
    rows.push({ id: folder.id, kind: "folder", depth, count: counts.get(folder.id) ?? 0 });
    if (creating === folder.id && depth > 0) rows.push(newRow(folder.id, depth + 1));
    if (depth >= MAX_DEPTH || !isOpen(folder.id)) return;
    for (const child of sortChildren(state, folder.id, sort)) {
      if (child.type === "folder") {
        if (!paths || paths.has(child.id)) visit(child, depth + 1);
      } else if (!found || found.has(child.id)) {
        rows.push({ id: child.id, kind: "note", depth: depth + 1, count: 0 });
      }
    }
  };
  for (const root of roots) {
    if (!paths || paths.has(root.id)) visit(root, 0);
  }
  // In the root the name row comes last, where the new folder is likeliest to be looked for.
  if (creating && roots.some((root) => root.id === creating)) rows.push(newRow(creating, 1));
  return rows;
}
