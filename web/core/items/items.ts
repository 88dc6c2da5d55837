// What the item ops ask of records: facets and the title text rule.
import { OpError } from "../records/op-error";
import { cleanTitle } from "../pages/pages";
import { displayTitle } from "../records/record-types";
import type { VaultRecord } from "../records/records";

export const FACETS = ["task", "time", "body", "links", "reminders"] as const;
export type FacetName = (typeof FACETS)[number];

export const READ_ONLY_EVENT = "Events are read-only. Edit them in Google Calendar.";
export const CALENDAR_OWNS_EVENT = "Events from Google Calendar are changed there.";

export function isFacet(name: unknown): name is FacetName {
  return typeof name === "string" && (FACETS as readonly string[]).includes(name);
}

/** Whether the item holds the facet; an empty reminder list counts as none. */
export function hasFacet(rec: VaultRecord, facet: FacetName): boolean {
  const value = rec[facet];
  return Array.isArray(value) ? value.length > 0 : value !== undefined && value !== null;
}

/** An item needs a body, a task, a time or a reminder to exist at all. */
export function holdsContent(rec: VaultRecord): boolean {
  return hasFacet(rec, "body") || hasFacet(rec, "task") || hasFacet(rec, "time") || hasFacet(rec, "reminders");
}

/** The cleaned title; nothing left is refused. */
export function titleText(value: unknown): string {
  const title = cleanTitle(value);
  if (title === "") throw new OpError("invalid", "Name can't be empty", "title");
  return title;
}

export function notAnItem(rec: VaultRecord): OpError {
  return new OpError("invalid", `${displayTitle(rec)} isn't a todo, event or note`);
}
