// Where pane 1's Back leads from a note or a folder page: the folder above it, while that is
// an active folder of the notes tree.
import { isFolder, placementOf, recordRoute, type VaultState } from "../../core/index";

export function parentOf(state: VaultState, id: string | null): string | null {
  const rec = id === null ? undefined : state.get(id);
  if (!rec) return null;
  const parent = isFolder(rec) ? rec["parent"] : placementOf(rec);
  const up = typeof parent === "string" ? state.get(parent) : undefined;
  return isFolder(up) && !up.archived ? recordRoute(up) : null;
}
