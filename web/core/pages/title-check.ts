// Whether a page or note may take a title: not empty, not too long, and no other page or
// note anywhere holding the same normalised title.
import { OpError } from "../records/op-error";
import { PAGE_TYPES, noteTitle, typeDefinition } from "../records/record-types";
import type { VaultRecord } from "../records/records";
import { normaliseText } from "../records/text";
import type { VaultState } from "../state/vault-state";
import { cleanTitle, hasBody, pageTitle } from "./pages";

export const MAX_TITLE_LENGTH = 200;

function titleKeyOf(rec: VaultRecord): string | undefined {
  if (PAGE_TYPES.has(rec.type)) return typeof rec.title === "string" ? normaliseText(rec.title) : undefined;
  if (!hasBody(rec)) return undefined;
  const title = noteTitle(rec);
  return typeof title === "string" ? normaliseText(title) : undefined;
}

/** Another page or note than `ownId` whose title has this normalised text. */
function holderOf(state: VaultState, key: string, ownId: string | undefined): VaultRecord | undefined {
  const first = state.lookup().titles.get(key);
  if (first === undefined) return undefined;
  if (first !== ownId) return state.get(first);
  // The record itself holds the title first; another may hold it as well.
  for (const type of PAGE_TYPES) {
    for (const rec of state.recordsOfType(type)) if (rec.id !== ownId && titleKeyOf(rec) === key) return rec;
  }
  for (const rec of state.itemsWithFacet("body")) if (rec.id !== ownId && titleKeyOf(rec) === key) return rec;
  return undefined;
}

function kindWord(rec: VaultRecord): string {
  if (rec.type === "item") return "note";
  return (typeDefinition(rec.type)?.label ?? rec.type).toLowerCase();
}

/** A title nobody else holds: "{title} · {folder}", else "{title} 2", "{title} 3"… */
function freeTitle(state: VaultState, title: string, folderId: string | null, ownId: string | undefined): string {
  const folder = folderId === null ? undefined : state.get(folderId);
  const withFolder = `${title} · ${folder?.title || "new"}`;
  if (!holderOf(state, normaliseText(withFolder), ownId)) return withFolder;
  for (let n = 2; ; n++) {
    const next = `${title} ${n}`;
    if (!holderOf(state, normaliseText(next), ownId)) return next;
  }
}

interface Problem {
  code: "invalid" | "duplicate-title";
  message: string;
  title: string;
}

function problemOf(state: VaultState, title: unknown, ownId: string | undefined): Problem | null {
  const text = cleanTitle(title);
  if (!text) return { code: "invalid", message: "Name can't be empty", title: text };
  if (text.length > MAX_TITLE_LENGTH) return { code: "invalid", message: "Name is too long", title: text };
  const other = holderOf(state, normaliseText(text), ownId);
  if (!other) return null;
  return { code: "duplicate-title", message: `A ${kindWord(other)} called ${pageTitle(other)} exists`, title: text };
}

/**
 * Why a page or note can't take this title in this folder, or null. `ownId` is the record
 * being renamed, which never collides with itself.
 */
export function titleCheck(state: VaultState, title: unknown, folderId: string | null, ownId?: string): string | null {
  return problemOf(state, title, ownId)?.message ?? null;
}

/** The refusal of the title check as an op raises it: code, field `title` and, for a taken title, a free one as hint. */
export function titleRefusal(state: VaultState, title: unknown, folderId: string | null, ownId?: string): OpError | null {
  const problem = problemOf(state, title, ownId);
  if (!problem) return null;
  if (problem.code === "invalid") return new OpError("invalid", problem.message, "title");
  return new OpError("duplicate-title", problem.message, "title", freeTitle(state, problem.title, folderId, ownId));
}
