// What the folder trees hold, read from a vault state. Queries never fail: a missing
// folder simply has nothing in it.
import { folderAncestors, MAX_FOLDER_DEPTH } from "../records/folder-chain";
import { PAGE_TYPES, displayTitle } from "../records/record-types";
import type { VaultRecord } from "../records/records";
import type { VaultState } from "../state/vault-state";

export type FolderTree = "notes" | "wiki";

/** Folder names and wiki titles sort the Slovenian way everywhere. */
export const SL_COLLATOR = new Intl.Collator("sl");

function bodyFacet(rec: VaultRecord): Record<string, unknown> | undefined {
  const body = rec["body"];
  return body && typeof body === "object" && !Array.isArray(body) ? (body as Record<string, unknown>) : undefined;
}

export function isFolder(rec: VaultRecord | undefined | null): rec is VaultRecord {
  return rec?.type === "folder";
}

/** The folder of a page, or of a note (an item with a body); anything else has no place in a tree. */
export function placementOf(rec: VaultRecord | undefined | null): string | undefined {
  if (!rec) return undefined;
  if (rec.type === "item") {
    const folder = bodyFacet(rec)?.["folder"];
    return typeof folder === "string" ? folder : undefined;
  }
  if (!PAGE_TYPES.has(rec.type)) return undefined;
  const folder = rec["folder"];
  return typeof folder === "string" ? folder : undefined;
}

/** The page type an entry counts as: notes (items with a body) are "note". */
export function pageTypeOf(rec: VaultRecord | undefined | null): string | undefined {
  if (!rec) return undefined;
  if (rec.type === "item") return bodyFacet(rec) ? "note" : undefined;
  return PAGE_TYPES.has(rec.type) ? rec.type : undefined;
}

/** The name a folder shows: its title, else its directory name. */
export function folderName(folder: VaultRecord): string {
  if (folder.title) return folder.title;
  const dir = folder["dir"];
  return typeof dir === "string" && dir ? dir : folder.slug;
}

export function treeOf(folder: VaultRecord): FolderTree {
  return folder["tree"] === "wiki" ? "wiki" : "notes";
}

/** "Notes" or "Wiki". */
export function treeLabel(tree: FolderTree): string {
  return tree === "wiki" ? "Wiki" : "Notes";
}

/** The folders above a folder, nearest first; the walk is bounded and safe against cycles. */
export function ancestorFolders(state: VaultState, folderId: string): VaultRecord[] {
  const out: VaultRecord[] = [];
  for (const id of folderAncestors((id) => state.get(id), folderId)) {
    const up = state.get(id);
    if (!isFolder(up)) break;
    out.push(up);
  }
  return out;
}

/** The folder's name and its ancestors', top first, joined by `separator`. */
export function folderPath(state: VaultState, folderId: string, separator: string): string {
  const folder = state.get(folderId);
  if (!isFolder(folder)) return "";
  return [folder, ...ancestorFolders(state, folderId)].map(folderName).reverse().join(separator);
}

const byName = (a: VaultRecord, b: VaultRecord) => SL_COLLATOR.compare(folderName(a), folderName(b));

/** Folders directly inside a folder (null: top folders), of one tree when asked, by name. */
export function subfolders(state: VaultState, folderId: string | null, tree?: FolderTree): VaultRecord[] {
  const out = state.childrenOf(folderId).filter((rec) => isFolder(rec) && (tree === undefined || rec["tree"] === tree));
  return out.sort(byName);
}

export function topFolders(state: VaultState, tree: FolderTree): VaultRecord[] {
  return subfolders(state, null, tree);
}

/**
 * The pages and notes placed in a folder: in Notes the latest changed first, in the wiki
 * by title.
 */
export function pagesOf(state: VaultState, folderId: string, includeArchived = false): VaultRecord[] {
  const folder = state.get(folderId);
  if (!isFolder(folder)) return [];
  const out = state.childrenOf(folderId).filter((rec) => placementOf(rec) === folderId && (includeArchived || !rec.archived));
  if (treeOf(folder) === "wiki") return out.sort((a, b) => SL_COLLATOR.compare(displayTitle(a), displayTitle(b)));
  // A stable sort keeps document order between equal stamps.
  return out.sort((a, b) => (a.updated < b.updated ? 1 : a.updated > b.updated ? -1 : 0));
}

/** Unarchived pages in a folder and every folder below it. */
export function folderCount(state: VaultState, folderId: string): number {
  if (!isFolder(state.get(folderId))) return 0;
  let count = 0;
  const seen = new Set<string>([folderId]);
  let level = [folderId];
  for (let depth = 0; level.length > 0 && depth <= MAX_FOLDER_DEPTH; depth++) {
    const next: string[] = [];
    for (const id of level) {
      for (const rec of state.childrenOf(id)) {
        if (rec.type === "folder") {
          if (rec["parent"] === id && !seen.has(rec.id)) {
            seen.add(rec.id);
            next.push(rec.id);
          }
        } else if (!rec.archived && placementOf(rec) === id) {
          count++;
        }
      }
    }
    level = next;
  }
  return count;
}

/** Whether `folderId` is `otherId` or lies somewhere inside it. */
export function isInside(state: VaultState, folderId: string, otherId: string): boolean {
  if (folderId === otherId) return true;
  return folderAncestors((id) => state.get(id), folderId).includes(otherId);
}

/**
 * A Notes folder's entries as the tree shows them in custom order: subfolders, then pages,
 * then sorted by the folder's manual order, with entries it does not list last.
 */
export function treeOrder(state: VaultState, folderId: string): VaultRecord[] {
  const folder = state.get(folderId);
  if (!isFolder(folder)) return [];
  const entries = [...subfolders(state, folderId, "notes"), ...pagesOf(state, folderId)];
  const order = folder["zelnoOrder"];
  if (!Array.isArray(order) || order.length === 0) return entries;
  const position = new Map<unknown, number>();
  order.forEach((id, at) => {
    if (!position.has(id)) position.set(id, at);
  });
  const at = (rec: VaultRecord) => position.get(rec.id) ?? Number.POSITIVE_INFINITY;
  return entries.sort((a, b) => {
    const pa = at(a);
    const pb = at(b);
    return pa === pb ? 0 : pa < pb ? -1 : 1;
  });
}
