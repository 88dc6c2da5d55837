// What the entry actions send to the core, worked out from the vault state alone, so that every
// list and page renames, steps and links the same way.
import { folderName, isFolder, pageTitle, placementOf, recordRoute, renameCheck, treeOrder, type VaultRecord, type VaultState } from "../../core/index";
import { opOffered } from "../op-offered";

export const COMPUTED_NAME = "This name is computed from its fields";

export interface OpCall {
  op: string;
  args: Record<string, unknown>;
}

function facet(rec: VaultRecord, name: string): Record<string, unknown> | undefined {
  const value = rec[name];
  return value && typeof value === "object" && !Array.isArray(value) ? (value as Record<string, unknown>) : undefined;
}

/** The name an entry shows and a rename starts from. */
export function entryName(rec: VaultRecord): string {
  return isFolder(rec) ? folderName(rec) : pageTitle(rec);
}

/** The op that gives the entry `name`, or the sentence saying why it cannot be renamed. */
export function renameCall(state: VaultState, id: string, name: string): OpCall | { refusal: string } {
  const rec = state.resolve(id);
  if (!rec) return { refusal: "Not found." };
  if (rec.type === "folder") {
    const refusal = renameCheck(state, rec.id);
    return refusal ? { refusal } : { op: "folder.rename", args: { id: rec.id, title: name } };
  }
  if (rec.type !== "item" || facet(rec, "body")) return { op: "page.rename", args: { id: rec.id, title: name } };
  if (facet(rec, "task") && opOffered("todo.edit")) return { op: "todo.edit", args: { id: rec.id, text: name } };
  if (facet(rec, "time")?.["source"] === "kora" && opOffered("item.rename")) return { op: "item.rename", args: { id: rec.id, title: name } };
  return { refusal: COMPUTED_NAME };
}

/** The folder an entry sits in: a folder's parent, a page's or note's folder. */
export function parentOf(rec: VaultRecord): string | undefined {
  const parent = isFolder(rec) ? rec["parent"] : placementOf(rec);
  return typeof parent === "string" ? parent : undefined;
}

/** Where one step up or down in its folder's custom order puts the entry; null at an end. */
export function stepPlacement(state: VaultState, id: string, step: -1 | 1): OpCall | null {
  const rec = state.resolve(id);
  const folder = rec && parentOf(rec);
  if (!rec || !folder) return null;
  const order = treeOrder(state, folder);
  const at = order.findIndex((entry) => entry.id === rec.id);
  const next = at < 0 ? undefined : order[at + step];
  if (!next) return null;
  return { op: "zelno.tree.place", args: step < 0 ? { id: rec.id, folder, before: next.id } : { id: rec.id, folder, after: next.id } };
}

/** The address a copied link holds. */
export function entryLink(origin: string, rec: VaultRecord): string {
  return `${origin}/${recordRoute(rec)}`;
}

/** A route without its query. */
export function routePath(route: string): string {
  const query = route.indexOf("?");
  return query < 0 ? route : route.slice(0, query);
}

/** Whether the address `hash` shows the page at `route`. */
export function showsRoute(hash: string, route: string): boolean {
  return routePath(hash) === routePath(route);
}
