// The record an `object` route names.
import type { VaultRecord, VaultState } from "../../core/index";
import type { Route } from "./parse-location";

function bySlug(state: VaultState, type: string, slug: string | undefined): VaultRecord | undefined {
  return slug === undefined ? undefined : state.recordsOfType(type).find((rec) => rec.slug === slug);
}

/** A year or number as a count: 12, "12" and "0012" are the same; anything else is nothing. */
function count(value: unknown): number | undefined {
  const n = typeof value === "number" ? value : typeof value === "string" && /^\s*\d+\s*$/.test(value) ? Number(value) : NaN;
  return Number.isFinite(n) ? n : undefined;
}

function invoice(state: VaultState, params: Readonly<Record<string, string>>): VaultRecord | undefined {
  if (params["draft"] !== undefined) {
    const rec = state.resolve(`invoice:${params["draft"]}`);
    return rec?.type === "invoice" ? rec : undefined;
  }
  const year = count(params["year"]);
  const no = count(params["no"]);
  if (year === undefined || no === undefined) return undefined;
  // Two invoices can share a number after an import; the newest is the one meant, as in lookups.
  let found: VaultRecord | undefined;
  for (const rec of state.recordsOfType("invoice")) {
    if (count(rec["year"]) !== year || count(rec["number"]) !== no) continue;
    if (!found || rec.created >= found.created) found = rec;
  }
  return found;
}

export function findObject(state: VaultState, route: Route): VaultRecord | undefined {
  if (route.kind !== "object") return undefined;
  const { params } = route;
  switch (route.base) {
    case "projects":
      return bySlug(state, "project", params["slug"]);
    case "places":
      return bySlug(state, "place", params["slug"]);
    case "people":
      return bySlug(state, "person", params["slug"]) ?? bySlug(state, "org", params["slug"]);
    case "invoices":
      return invoice(state, params);
    default:
      return undefined;
  }
}
