// The path a pane's navigation bar shows for what the pane holds.
import { folderAncestors, isFolder, noteTitle, placementOf, recordRoute, type VaultRecord, type VaultState } from "../../core/index";

export interface Crumb {
  label: string;
  /** Where the crumb leads; the last crumb, the current place, has none. */
  href?: string;
  onclick?: () => void;
}

export type PaneView = { kind: "new-tab" } | { kind: "note"; id: string } | { kind: "folder"; id: string } | { kind: "other" };

/** The Notes root has no title of its own in older vaults; it is always called this. */
const ROOT_LABEL = "Vault";

const folderLabel = (folder: VaultRecord) => folder.title || ROOT_LABEL;

/** The folder and the folders above it as links, top first. */
function folderCrumbs(state: VaultState, folderId: string): Crumb[] {
  const chain = [folderId, ...folderAncestors((id) => state.get(id), folderId)].reverse();
  const out: Crumb[] = [];
  for (const id of chain) {
    const folder = state.get(id);
    // A broken chain starts at the first folder that exists.
    if (!isFolder(folder)) continue;
    out.push({ label: folderLabel(folder), href: recordRoute(folder) });
  }
  return out;
}

export function breadcrumb(state: VaultState, view: PaneView): Crumb[] {
  if (view.kind === "new-tab") return [{ label: "New tab" }];
  if (view.kind === "other") return [{ label: "Notes" }];
  const rec = state.get(view.id);
  if (view.kind === "folder") {
    if (!isFolder(rec)) return [{ label: "Notes" }];
    const path = folderCrumbs(state, rec.id);
    path.pop();
    return [...path, { label: folderLabel(rec) }];
  }
  if (!rec) return [{ label: "Notes" }];
  const folder = placementOf(rec);
  const path = folder === undefined ? [] : folderCrumbs(state, folder);
  return [...path, { label: noteTitle(rec) || "Untitled" }];
}
