// The folder rules. Each check answers with the refusal the user sees, or null.
import { typeOfId } from "../records/ids";
import { displayTitle, typeDefinition } from "../records/record-types";
import type { VaultRecord } from "../records/records";
import { slugify } from "../records/slug";
import { normaliseText } from "../records/text";
import type { VaultState } from "../state/vault-state";
import { ancestorFolders, folderPath, isFolder, isInside, treeLabel, treeOf, type FolderTree } from "./folder-queries";

/** Why a locked folder with this role stays as it is. */
export const ROLE_SENTENCES: Readonly<Record<string, string>> = {
  daily: "Daily notes live here.",
  inbox: "Captures land here.",
  meetings: "Meeting notes land here.",
  places: "Place notes live here.",
  projects: "Project notes live here.",
  people: "Person pages live here.",
  orgs: "Organization pages live here.",
  "wiki-places": "Place pages live here.",
  "wiki-projects": "Project pages live here.",
  topics: "New wiki pages land here.",
  corrections: "Your corrections to the wiki live here.",
};

export const FOLDER_NOT_FOUND = "Folder not found.";
export const ALREADY_HERE = "Already here.";

function lockedSentence(folder: VaultRecord): string | null {
  if (folder["locked"] !== true) return null;
  const role = folder["role"];
  return (typeof role === "string" && Object.hasOwn(ROLE_SENTENCES, role) ? ROLE_SENTENCES[role] : undefined) ?? "This folder is locked.";
}

/** The page a bound folder belongs to: its display title and its type's label in lower case. */
function boundPage(state: VaultState, folder: VaultRecord): { title: string; label: string } | null {
  const bind = folder["bind"];
  if (typeof bind !== "string") return null;
  const page = state.get(bind);
  const type = page?.type ?? typeOfId(bind);
  return { title: displayTitle(page), label: (typeDefinition(type)?.label ?? type).toLowerCase() };
}

/** Folders that are siblings under `parentId`; with a parent, only those of the parent's tree. */
function siblings(state: VaultState, parentId: string | null, tree?: FolderTree): VaultRecord[] {
  const parent = parentId === null ? undefined : state.get(parentId);
  const inTree = tree ?? (isFolder(parent) ? treeOf(parent) : undefined);
  return state.childrenOf(parentId).filter((rec) => isFolder(rec) && (inTree === undefined || rec["tree"] === inTree));
}

/** The sibling folder under `parentId` whose title has the same normalised text as `name`. */
function namesake(state: VaultState, parentId: string | null, name: string, ownId?: string): VaultRecord | undefined {
  const wanted = normaliseText(name);
  return siblings(state, parentId).find((other) => other.id !== ownId && typeof other.title === "string" && normaliseText(other.title) === wanted);
}

/** A folder name that is fine inside `parentId`; `ownId` is the folder being named. */
export function nameCheck(state: VaultState, parentId: string | null, name: string, ownId?: string): string | null {
  const wanted = normaliseText(name);
  if (!wanted) return "Name can't be empty.";
  if (wanted.includes("/")) return "Folder names can't contain /.";
  const other = namesake(state, parentId, name, ownId);
  return other ? `A folder called ${other.title} exists here.` : null;
}

/** A name that no sibling folder has: the name itself, else the name with " 2", " 3" and so on. */
export function uniqueName(state: VaultState, parentId: string | null, name: string, ownId?: string): string {
  if (!namesake(state, parentId, name, ownId)) return name;
  for (let n = 2; ; n++) {
    const next = `${name} ${n}`;
    if (!namesake(state, parentId, next, ownId)) return next;
  }
}

/** The slug of the name, made free among the sibling folders of that tree with "-2", "-3" and so on. */
export function uniqueDir(state: VaultState, parentId: string | null, tree: FolderTree, name: string, ownId?: string): string {
  const taken = new Set<unknown>();
  for (const other of siblings(state, parentId, tree)) if (other.id !== ownId) taken.add(other["dir"]);
  const slug = slugify(name);
  if (!taken.has(slug)) return slug;
  for (let n = 2; ; n++) {
    const next = `${slug}-${n}`;
    if (!taken.has(next)) return next;
  }
}

export function renameCheck(state: VaultState, id: string): string | null {
  const folder = state.get(id);
  if (!isFolder(folder)) return FOLDER_NOT_FOUND;
  const locked = lockedSentence(folder);
  if (locked) return locked;
  const page = boundPage(state, folder);
  return page ? `Belongs to ${page.title}. Rename the ${page.label} instead.` : null;
}

export function deleteCheck(state: VaultState, id: string): string | null {
  const folder = state.get(id);
  if (!isFolder(folder)) return FOLDER_NOT_FOUND;
  const locked = lockedSentence(folder);
  if (locked) return locked;
  const page = boundPage(state, folder);
  return page ? `Belongs to ${page.title}. Delete the ${page.label} instead.` : null;
}

export function moveCheck(state: VaultState, id: string, parentId: string | null): string | null {
  const folder = state.get(id);
  if (!isFolder(folder)) return FOLDER_NOT_FOUND;
  const locked = lockedSentence(folder);
  if (locked) return locked;
  const page = boundPage(state, folder);
  if (page) return `Belongs to ${page.title}. It moves with it.`;
  if (parentId === null) return "Folders live inside Notes or Wiki.";
  const parent = state.get(parentId);
  if (!isFolder(parent)) return "Target folder not found.";
  if (treeOf(parent) !== treeOf(folder)) return `Folders stay in ${treeLabel(treeOf(folder))}.`;
  if (isInside(state, parentId, folder.id)) return "A folder can't move into itself.";
  if (folder["parent"] === parentId) return ALREADY_HERE;
  return nameCheck(state, parentId, folder.title ?? "", folder.id);
}

// Wiki pages of other kinds have folders of their own.
const NO_TOPICS = new Set(["people", "orgs", "wiki-places", "wiki-projects"]);

/** Whether a page of this type (notes are "note") may be placed in the folder. */
export function typeCheck(state: VaultState, pageType: string, folderId: string): string | null {
  const folder = state.get(folderId);
  if (!isFolder(folder)) return FOLDER_NOT_FOUND;
  if (pageType === "note") return treeOf(folder) === "notes" ? null : "Notes stay in Notes.";
  if (treeOf(folder) !== "wiki") return "Wiki pages stay in the Wiki.";
  if (pageType === "topic") {
    const chain = [folder, ...ancestorFolders(state, folderId)];
    const taken = chain.some((rec) => typeof rec["role"] === "string" && NO_TOPICS.has(rec["role"]));
    return taken ? "Wiki pages go in Business, Places, Topics or your own folders." : null;
  }
  const def = typeDefinition(pageType);
  if (!def?.homeRole) return null;
  const home = state.folderWithRole(def.homeRole);
  if (!home) return "Home folder missing.";
  return isInside(state, folderId, home.id) ? null : `${def.plural} live in ${folderPath(state, home.id, " › ")}.`;
}
