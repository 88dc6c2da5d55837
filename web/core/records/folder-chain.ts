import type { VaultRecord } from "./records";

/** No real tree is this deep; the bound keeps a stored parent cycle from hanging a walk. */
export const MAX_FOLDER_DEPTH = 64;

/**
 * The ids of a folder's ancestors, nearest first. The walk stops at a missing
 * parent, at a folder seen before (a cycle) and after MAX_FOLDER_DEPTH steps.
 */
export function folderAncestors(get: (id: string) => VaultRecord | undefined, folderId: string): string[] {
  const out: string[] = [];
  const seen = new Set<string>([folderId]);
  let current = get(folderId);
  while (current && out.length < MAX_FOLDER_DEPTH) {
    const parent = current["parent"];
    if (typeof parent !== "string" || seen.has(parent)) break;
    seen.add(parent);
    out.push(parent);
    current = get(parent);
  }
  return out;
}
