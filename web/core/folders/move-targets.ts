// Where a selection of tree entries may move.
import type { VaultRecord } from "../records/records";
import type { VaultState } from "../state/vault-state";
import { moveCheck, typeCheck } from "./folder-checks";
import { ancestorFolders, folderPath, isFolder, pageTypeOf, placementOf, SL_COLLATOR } from "./folder-queries";

export interface MoveTarget {
  folder: VaultRecord;
  /** Folder names from the top, joined by "/". */
  path: string;
  /** How many folders lie above it. */
  depth: number;
}

function accepts(state: VaultState, entry: VaultRecord, folderId: string): boolean {
  if (isFolder(entry)) return moveCheck(state, entry.id, folderId) === null;
  const type = pageTypeOf(entry);
  const placement = placementOf(entry);
  return type !== undefined && placement !== undefined && placement !== folderId && typeCheck(state, type, folderId) === null;
}

/** Every folder into which all the given entries may move, by path. */
export function moveTargets(state: VaultState, ids: readonly string[]): MoveTarget[] {
  const entries: VaultRecord[] = [];
  for (const id of new Set(ids)) {
    const entry = state.get(id);
    if (!entry) return [];
    entries.push(entry);
  }
  if (entries.length === 0) return [];
  const out: MoveTarget[] = [];
  for (const folder of state.recordsOfType("folder")) {
    if (!entries.every((entry) => accepts(state, entry, folder.id))) continue;
    out.push({ folder, path: folderPath(state, folder.id, "/"), depth: ancestorFolders(state, folder.id).length });
  }
  return out.sort((a, b) => SL_COLLATOR.compare(a.path, b.path));
}
