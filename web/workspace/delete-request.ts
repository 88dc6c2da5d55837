// What the screens ask before deleting notes, pages and folders. One place builds the
// questions so every list and page asks the same way.
import {
  deleteCheck,
  deletePlan,
  deleteRefusal,
  displayTitle,
  folderPath,
  impactOf,
  isFolder,
  isPageLike,
  pageTitle,
  type VaultRecord,
  type VaultState,
} from "../core/index";
import { opOffered } from "./op-offered";

export interface DeleteAlt {
  label: string;
  /** "move": delete and move the bound folder's notes up; "keep-note": clear the time only; "archive". */
  value: "move" | "keep-note" | "archive";
}

export interface DeleteRequest {
  title: string;
  text?: string;
  text2?: string;
  confirm: string;
  danger: true;
  alt?: DeleteAlt;
}

export interface BulkDeleteDialog {
  title: string;
  text: string;
  text2?: string;
  confirm: string;
  danger: true;
}

function facet(rec: VaultRecord, name: string): Record<string, unknown> | undefined {
  const value = rec[name];
  return value && typeof value === "object" && !Array.isArray(value) ? (value as Record<string, unknown>) : undefined;
}

const counted = (count: number, one: string, many: string) => `${count} ${count === 1 ? one : many}`;

/** "a", "a and b", "a, b and c". */
function joinAnd(parts: readonly string[]): string {
  return parts.length < 2 ? (parts[0] ?? "") : `${parts.slice(0, -1).join(", ")} and ${parts[parts.length - 1]}`;
}

/** Why the entry cannot be deleted, or null. */
export function deleteBlock(state: VaultState, id: string): string | null {
  const rec = state.resolve(id);
  if (!rec) return "Not found.";
  if (rec.type === "folder") return deleteCheck(state, rec.id);
  const refusal = deleteRefusal(state, rec);
  if (refusal === null) return null;
  return rec.type === "invoice" ? `${refusal} Use Void… instead.` : refusal;
}

/** Whether the note says more than its title heading. */
function noteHasText(body: string): boolean {
  return body.replace(/^\s*#[^\n]*(\n|$)/, "").trim() !== "";
}

function folderRequest(state: VaultState, id: string): DeleteRequest | null {
  const plan = deletePlan(state, id);
  if (!plan || plan.empty) return null;
  return { title: plan.question, text: plan.sentence, text2: "Nothing is deleted except the folder.", confirm: "Delete folder", danger: true };
}

/**
 * The confirmation to show before deleting `id`, or null when it goes at once. Callers
 * check `deleteBlock` first: a refused entry is never deleted.
 */
export function deleteRequest(state: VaultState, id: string): DeleteRequest | null {
  const rec = state.resolve(id);
  if (!rec) return null;
  if (rec.type === "folder") return folderRequest(state, rec.id);

  const sentences: string[] = [];
  const impact = impactOf(state, rec.id);
  const parts: string[] = [];
  if (impact.invoices.length > 0) {
    const names = impact.invoices.slice(0, 3).map(displayTitle).join(", ");
    parts.push(`${counted(impact.invoices.length, "invoice", "invoices")} (${names})`);
  }
  if (impact.stays.length > 0) parts.push(counted(impact.stays.length, "stay", "stays"));
  if (impact.todos.length > 0) parts.push(counted(impact.todos.length, "todo", "todos"));
  if (impact.bills.length > 0) parts.push(counted(impact.bills.length, "bill", "bills"));
  if (impact.projects.length > 0) parts.push(counted(impact.projects.length, "project", "projects"));
  if (impact.people.length > 0) parts.push(counted(impact.people.length, "person", "people"));
  if (parts.length > 0) sentences.push(`Linked to ${joinAnd(parts)}.`);
  if ((rec.type === "person" || rec.type === "org") && impact.invoices.length > 0) {
    sentences.push(impact.invoices.length === 1 ? "The invoice keeps its printed name." : "The invoices keep their printed name.");
  }

  // Pages pointing here that the impact does not already name.
  const named = new Set([rec.id, ...[impact.invoices, impact.stays, impact.todos, impact.bills, impact.projects, impact.people].flat().map((r) => r.id)]);
  const linking: VaultRecord[] = [];
  for (const link of state.inboundLinks(rec.id)) {
    const from = state.get(link.from);
    if (!from || named.has(from.id) || !isPageLike(from)) continue;
    named.add(from.id);
    linking.push(from);
  }
  if (linking.length > 0) {
    const titles = linking.slice(0, 3).map(pageTitle).join(", ") + (linking.length > 3 ? ", …" : "");
    const one = linking.length === 1;
    sentences.push(
      `${one ? "1 page links" : `${linking.length} pages link`} here (${titles}); ${one ? "its link turns" : "their links turn"} into broken links.`,
    );
  }

  const body = facet(rec, "body");
  const time = facet(rec, "time");
  const withText = rec.type === "item" && body !== undefined && (facet(rec, "task") || time) && noteHasText(state.bodyOf(rec.id));
  if (withText) sentences.push("Its note is deleted with it.");

  const bound = impact.notes > 0 ? state.recordsOfType("folder").find((f) => f["bind"] === rec.id) : undefined;
  const text2 = bound
    ? `Delete keeps its ${counted(impact.notes, "note", "notes")} in ${folderPath(state, bound.id, " › ")}; the folder becomes a normal folder.`
    : undefined;

  if (sentences.length === 0 && !text2 && rec.type !== "place" && rec.type !== "project") return null;

  const parent = bound && typeof bound["parent"] === "string" && isFolder(state.get(bound["parent"])) ? bound["parent"] : null;
  let alt: DeleteAlt | undefined;
  if (bound && parent) alt = { label: `Move ${impact.notes === 1 ? "note" : "notes"} to ${folderPath(state, parent, " › ")}`, value: "move" };
  else if (withText && time?.["source"] === "kora" && opOffered("time.clear")) alt = { label: "Keep the note", value: "keep-note" };
  else if (isPageLike(rec)) alt = { label: "Archive instead", value: "archive" };

  return {
    title: `Delete ${pageTitle(rec)}?`,
    ...(sentences.length > 0 ? { text: sentences.join(" ") } : {}),
    ...(text2 ? { text2 } : {}),
    confirm: "Delete",
    danger: true,
    ...(alt ? { alt } : {}),
  };
}

/** The question before deleting the sidebar's selected entries. */
export function bulkDeleteDialog(state: VaultState, ids: readonly string[]): BulkDeleteDialog {
  const entries = [...new Set(ids)].map((id) => state.resolve(id)).filter((rec): rec is VaultRecord => rec !== undefined);
  const count = entries.length;
  const folders = entries.some(isFolder);
  const noun = folders ? (count === 1 ? "item" : "items") : count === 1 ? "note" : "notes";
  const tied = entries.some((rec) => facet(rec, "task") !== undefined || facet(rec, "time") !== undefined);
  return {
    title: `Delete ${count} selected ${noun}?`,
    text: folders
      ? "Selected notes are deleted. Unselected notes and subfolders inside deleted folders are kept in their parent folder."
      : "Links to these notes may become broken. You can undo this action.",
    ...(tied ? { text2: "Task or event items belonging to selected notes are deleted with them." } : {}),
    confirm: "Delete selected",
    danger: true,
  };
}
