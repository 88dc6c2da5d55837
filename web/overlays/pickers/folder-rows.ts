// What the folder picker lists: the folders the records may move to, found by path, and where a
// new folder named in the search field would go.
import { folderName, normaliseText, type MoveTarget } from "../../core/index";
import type { PickerRow } from "./picker-rows";

export function folderRows(targets: readonly MoveTarget[], query: string): PickerRow<MoveTarget>[] {
  const needle = normaliseText(query);
  const top = Math.min(...targets.map((target) => target.depth));
  const paths = new Set(targets.map((target) => target.path));
  return targets
    .filter((target) => normaliseText(target.path).includes(needle))
    .map((target) => {
      const row: PickerRow<MoveTarget> = { key: target.folder.id, label: folderName(target.folder), depth: target.depth - top, icon: "folder", section: "Folders", value: target };
      // Found by a query, or under a folder that is not listed, a folder loses its place in the
      // tree: say where it is.
      const parent = target.path.slice(0, Math.max(0, target.path.lastIndexOf("/")));
      if (parent && (needle || !paths.has(parent))) row.hint = parent;
      return row;
    });
}

export interface NewFolderPlace {
  parent: MoveTarget;
  name: string;
}

/**
 * Where "New folder" puts the typed name: "Ideas/Garden" makes Garden in the folder whose path is
 * or ends in Ideas; a plain name goes into the highlighted folder, else into the topmost one.
 */
export function newFolderPlace(targets: readonly MoveTarget[], query: string, highlighted?: MoveTarget): NewFolderPlace | null {
  const text = query.trim();
  if (!text || targets.length === 0) return null;
  const slash = text.lastIndexOf("/");
  if (slash >= 0) {
    const name = text.slice(slash + 1).trim();
    const path = normaliseText(text.slice(0, slash).replace(/\s*\/\s*/g, "/"));
    const folded = targets.map((target) => normaliseText(target.path));
    let at = folded.indexOf(path);
    if (at < 0) at = folded.findIndex((known) => known.endsWith(`/${path}`));
    const parent = targets[at];
    return parent && name ? { parent, name } : null;
  }
  let top = targets[0]!;
  for (const target of targets) if (target.depth < top.depth) top = target;
  return { parent: highlighted ?? top, name: text };
}
