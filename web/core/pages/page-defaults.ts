// The members a new person, organisation, place, project or wiki page starts with, so that
// it passes its schema: a free handle or tag made from its title, and a colour.
import { COLOURS, type Colour } from "../records/colours";
import { OpError } from "../records/op-error";
import { OWN_ACTION_KEYS } from "../items/prop-keys";
import { HANDLE_PATTERN, TAG_PATTERN, type VaultRecord } from "../records/records";
import { slugify } from "../records/slug";
import type { VaultState } from "../state/vault-state";


function freeKey(base: string, taken: ReadonlyMap<string, string>): string {
  if (!taken.has(base)) return base;
  for (let n = 2; ; n++) {
    const next = `${base}-${n}`;
    if (!taken.has(next)) return next;
  }
}

/** A mention handle no person or organisation holds, made from the title. */
export function freeHandle(state: VaultState, title: string): string {
  const base = slugify(title);
  return freeKey(HANDLE_PATTERN.test(base) ? base : "untitled", state.lookup().handles);
}

/** A tag no place or project holds, made from the title; a tag must begin with a letter. */
export function freeTag(state: VaultState, type: string, title: string): string {
  const slug = slugify(title);
  const base = TAG_PATTERN.test(slug) ? slug : slugify(`${type} ${slug}`);
  return freeKey(base, state.lookup().tags);
}

/** The colour fewest of these records wear; ties go to the earlier colour of the list. */
export function leastUsedColour(records: readonly VaultRecord[]): Colour {
  const counts = new Map<string, number>();
  for (const rec of records) if (!rec.archived && typeof rec["color"] === "string") counts.set(rec["color"], (counts.get(rec["color"]) ?? 0) + 1);
  let best: Colour = COLOURS[0];
  for (const colour of COLOURS) if ((counts.get(colour) ?? 0) < (counts.get(best) ?? 0)) best = colour;
  return best;
}

function isColour(value: unknown): value is Colour {
  return typeof value === "string" && (COLOURS as readonly string[]).includes(value);
}

/** The creation props a page of this type takes; no page type has editable fields but colour. */
function convertProps(type: string, props: unknown): Record<string, unknown> {
  const out: Record<string, unknown> = {};
  if (props === undefined || props === null) return out;
  if (typeof props !== "object" || Array.isArray(props)) throw new OpError("invalid", "Invalid properties", "props");
  for (const [key, value] of Object.entries(props)) {
    if (OWN_ACTION_KEYS.has(key) || value === undefined) continue;
    if (key === "color" && (type === "place" || type === "project")) {
      if (value === null || value === "") continue;
      if (!isColour(value)) throw new OpError("invalid", `Choose one of ${COLOURS.join(", ")}`, "color");
      out["color"] = value;
      continue;
    }
    throw new OpError("invalid", `Unknown property ${key}`, key);
  }
  return out;
}

/** The members of a new page of a type other than note, besides the base ones and `folder`. */
export function pageDefaults(state: VaultState, type: string, title: string, props: unknown): Record<string, unknown> {
  const given = convertProps(type, props);
  switch (type) {
    case "person":
      return { handle: freeHandle(state, title), tags: [], ...given };
    case "org":
      return { handle: freeHandle(state, title), ...given };
    case "place":
      return {
        tag: freeTag(state, type, title),
        kind: "Other",
        address: "",
        color: given["color"] ?? leastUsedColour(state.recordsOfType("place")),
        sharedMeters: false,
        units: [],
        readings: [],
        utilitiesToTenant: false,
        monthlyBills: [],
      };
    case "project":
      return { tag: freeTag(state, type, title), status: "Active", ...given };
    case "topic":
      return { sources: [], ...given };
    default:
      return given;
  }
}
