// What deleting a folder does to what it holds, and the words that say so.
import type { VaultRecord } from "../records/records";
import type { VaultState } from "../state/vault-state";
import { folderName, isFolder, placementOf, topFolders, treeLabel, treeOf } from "./folder-queries";

export interface DeletePlan {
  folder: VaultRecord;
  /** "Delete " + title + "?" */
  question: string;
  /** Where the contents go ("Its 1 note moves to Vault."); empty for an empty folder. */
  sentence: string;
  /** The question and the sentence joined by a blank. */
  text: string;
  /** Pages and notes placed in the folder, archived ones too: they all move. */
  pages: VaultRecord[];
  subfolders: VaultRecord[];
  /** The folder that receives the pages; none when there is nowhere to put them. */
  pageDestination: string | null;
  /** The parent that receives the subfolders; null puts them at the top of the tree. */
  folderDestination: string | null;
  pagesLabel: string;
  foldersLabel: string;
  empty: boolean;
}

function plural(count: number, word: string): string {
  return `${count} ${word}${count === 1 ? "" : "s"}`;
}

function pageDestinationOf(state: VaultState, folder: VaultRecord, parent: VaultRecord | undefined): VaultRecord | undefined {
  if (parent) return parent;
  const tree = treeOf(folder);
  const role = tree === "wiki" ? "topics" : "inbox";
  const others = state.recordsOfType("folder").filter((rec) => rec.id !== folder.id && treeOf(rec) === tree);
  return others.find((rec) => rec["role"] === role) ?? topFolders(state, tree).find((rec) => rec.id !== folder.id && rec["locked"] !== true);
}

/** The plan for deleting a folder; null when it is not a folder. */
export function deletePlan(state: VaultState, folderId: string): DeletePlan | null {
  const folder = state.get(folderId);
  if (!isFolder(folder)) return null;
  const pages: VaultRecord[] = [];
  const subfolders: VaultRecord[] = [];
  for (const rec of state.childrenOf(folder.id)) {
    if (isFolder(rec)) {
      if (rec["parent"] === folder.id && rec.id !== folder.id) subfolders.push(rec);
    } else if (placementOf(rec) === folder.id) {
      pages.push(rec);
    }
  }
  const tree = treeOf(folder);
  const parentId = folder["parent"];
  const parentRec = typeof parentId === "string" ? state.get(parentId) : undefined;
  const parent = isFolder(parentRec) && parentRec.id !== folder.id ? parentRec : undefined;
  const destination = pageDestinationOf(state, folder, parent);
  const treeName = treeLabel(tree);
  const pagesLabel = parent ? folderName(parent) : destination ? `${treeName} › ${folderName(destination)}` : treeName;
  const foldersLabel = parent ? folderName(parent) : treeName;

  const title = folderName(folder);
  const question = `Delete ${title}?`;
  const pagesPart = plural(pages.length, tree === "wiki" ? "page" : "note");
  const foldersPart = plural(subfolders.length, "folder");
  let sentence = "";
  if (pages.length > 0 && subfolders.length > 0 && pagesLabel !== foldersLabel) {
    sentence = `Its ${pagesPart} ${pages.length === 1 ? "moves" : "move"} to ${pagesLabel} and its ${foldersPart} to ${foldersLabel}.`;
  } else if (pages.length > 0 || subfolders.length > 0) {
    const parts = [...(pages.length > 0 ? [pagesPart] : []), ...(subfolders.length > 0 ? [foldersPart] : [])];
    const verb = pages.length + subfolders.length === 1 ? "moves" : "move";
    sentence = `Its ${parts.join(" and ")} ${verb} to ${pages.length > 0 ? pagesLabel : foldersLabel}.`;
  }
  return {
    folder,
    question,
    sentence,
    text: sentence ? `${question} ${sentence}` : question,
    pages,
    subfolders,
    pageDestination: destination?.id ?? null,
    folderDestination: parent?.id ?? null,
    pagesLabel,
    foldersLabel,
    empty: pages.length === 0 && subfolders.length === 0,
  };
}
