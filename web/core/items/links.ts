// An item's links: merging an edit into them, and what a context (project or place) means.
import { OpError } from "../records/op-error";
import { MAIL_REF_PATTERN, type VaultRecord } from "../records/records";

export type Links = Record<string, unknown>;
export type Resolve = (id: string) => VaultRecord | undefined;

const LINK_KEYS = ["people", "project", "place", "about", "aboutAt"] as const;
const TYPED: Readonly<Record<string, string>> = { people: "person", project: "project", place: "place" };

function notFound(field: string): OpError {
  return new OpError("invalid", "Linked record not found", field);
}

/** The members a context sets: a project replaces the place, a place replaces a project only where no place was. */
export function contextLinks(resolve: Resolve, current: Links, context: unknown): Links {
  if (context === null) return current["place"] !== undefined ? { place: null } : { project: null };
  const target = typeof context === "string" ? resolve(context) : undefined;
  if (!target) throw notFound("context");
  if (target.type === "project") return { project: target.id, place: null };
  if (target.type === "place") return current["place"] !== undefined ? { place: target.id } : { place: target.id, project: null };
  throw new OpError("invalid", "A context is a project or a place", "context");
}

/** A time into a recording needs a record that has one to point into. */
function hasRecording(rec: VaultRecord | undefined): boolean {
  return !!rec && (rec.type === "transcript" || (rec["recording"] !== undefined && rec["recording"] !== null));
}

function linkValue(resolve: Resolve, key: string, value: unknown): unknown {
  if (key === "aboutAt") {
    if (typeof value !== "number" || !Number.isInteger(value) || value < 0) throw new OpError("invalid", "Bad time in the recording", key);
    return value;
  }
  if (typeof value === "number") throw new OpError("invalid", `${key} is not a time`, key);
  if (key === "about" && typeof value === "string" && value.startsWith("mail:")) {
    if (!MAIL_REF_PATTERN.test(value)) throw notFound(key);
    return value;
  }
  const ids: string[] = [];
  for (const entry of Array.isArray(value) ? value : [value]) {
    const target = typeof entry === "string" ? resolve(entry) : undefined;
    if (!target) throw notFound(key);
    const type = TYPED[key];
    if (type !== undefined && target.type !== type) throw new OpError("invalid", `That can't be the ${key}`, key);
    ids.push(target.id);
  }
  return key === "people" ? [...new Set(ids)] : ids[0];
}

/**
 * The item's links with the given members laid over them: undefined leaves a member alone,
 * null or an empty list removes it. Nothing left gives undefined.
 */
export function mergeLinks(resolve: Resolve, current: Links | undefined, given: Links): Links | undefined {
  const next: Links = { ...current };
  for (const [key, value] of Object.entries(given)) {
    if (value === undefined) continue;
    if (!(LINK_KEYS as readonly string[]).includes(key)) throw new OpError("invalid", `${key} is not a link`, key);
    if (value === null || (Array.isArray(value) && value.length === 0)) delete next[key];
    else next[key] = linkValue(resolve, key, value);
  }
  const aboutCleared = given["about"] !== undefined && next["about"] === undefined;
  if (aboutCleared && given["aboutAt"] === undefined) delete next["aboutAt"];
  if ((given["about"] !== undefined || given["aboutAt"] !== undefined) && next["aboutAt"] !== undefined) {
    const about = next["about"];
    const target = typeof about === "string" && !about.startsWith("mail:") ? resolve(about) : undefined;
    if (!hasRecording(target)) throw new OpError("invalid", "A time only goes with a recording", "aboutAt");
  }
  return Object.keys(next).length > 0 ? next : undefined;
}

/** The links member a facet value or an argument holds, as an object to merge. */
export function linksArgument(value: unknown): Links {
  if (value === undefined || value === null) return {};
  if (typeof value !== "object" || Array.isArray(value)) throw new OpError("invalid", "Links must be an object", "links");
  return value as Links;
}
