// The four orders of a Notes folder's entries, shared by the file tree and the folder page.
import { folderName, isFolder, noteTitle, pagesOf, SL_COLLATOR, subfolders, treeOrder, type VaultRecord, type VaultState } from "../core/index";

export type TreeSort = "manual" | "title" | "updated" | "created";

export const TREE_SORTS: readonly TreeSort[] = ["manual", "title", "updated", "created"];

export const TREE_SORT_LABELS: Readonly<Record<TreeSort, string>> = {
  manual: "Custom order",
  title: "Title A–Z",
  updated: "Last edited",
  created: "Newest created",
};

/** A stored sort preference; anything unknown reads as custom order. */
export function readTreeSort(value: unknown): TreeSort {
  return typeof value === "string" && (TREE_SORTS as readonly string[]).includes(value) ? (value as TreeSort) : "manual";
}

function titleOf(rec: VaultRecord): string {
  const title = rec.type === "folder" ? folderName(rec) : rec.type === "item" ? noteTitle(rec) : rec.title;
  return (title ?? "").replace(/\s+/g, " ").trim();
}

const byId = (a: VaultRecord, b: VaultRecord) => (a.id < b.id ? -1 : a.id > b.id ? 1 : 0);

function sorted(state: VaultState, folderId: string, sort: Exclude<TreeSort, "manual">): VaultRecord[] {
  const folders = subfolders(state, folderId, "notes");
  const notes = pagesOf(state, folderId);
  if (sort === "title") {
    // Each title is worked out once, not once per comparison.
    const order = (list: VaultRecord[]) =>
      list
        .map((rec) => ({ rec, title: titleOf(rec) }))
        .sort((a, b) => SL_COLLATOR.compare(a.title, b.title) || byId(a.rec, b.rec))
        .map((entry) => entry.rec);
    return [...order(folders), ...order(notes)];
  }
  const newest = (a: VaultRecord, b: VaultRecord) => (a[sort] < b[sort] ? 1 : a[sort] > b[sort] ? -1 : byId(a, b));
  return [...folders.sort(newest), ...notes.sort(newest)];
}

interface Sorted {
  folder: VaultRecord;
  orders: Map<TreeSort, readonly VaultRecord[]>;
}

// A folder's children list is shared by every state in which none of them changed, so an
// order is worked out again only for the folders an edit touched.
const memo = new WeakMap<readonly VaultRecord[], Sorted>();

/** A Notes folder's child folders and notes in one of the tree orders. */
export function sortChildren(state: VaultState, folderId: string, sort: TreeSort): readonly VaultRecord[] {
  const folder = state.get(folderId);
  if (!isFolder(folder)) return [];
  const children = state.childrenOf(folderId);
  let entry = memo.get(children);
  if (!entry || entry.folder !== folder) {
    entry = { folder, orders: new Map() };
    memo.set(children, entry);
  }
  let order = entry.orders.get(sort);
  if (!order) {
    order = sort === "manual" ? treeOrder(state, folderId) : sorted(state, folderId, sort);
    entry.orders.set(sort, order);
  }
  return order;
}
