// What the route view does with a location: show a registered page, go elsewhere in place
// of the current entry, or say the page is unavailable.
import type { VaultRecord, VaultState } from "../../core/index";
import { findObject } from "../routes/find-object";
import type { Location, RouteParams } from "../routes/parse-location";

export const HOME = "#/notes";

/** Redirects followed in a row before the view gives up on an address. */
export const MAX_REDIRECTS = 5;

export type RouteOutcome =
  | { show: "go"; to: string }
  | { show: "page"; key: string; params: RouteParams; record?: VaultRecord }
  | { show: "unavailable" };

export function routeOutcome(loc: Location, state: VaultState, pages: ReadonlyMap<string, unknown>): RouteOutcome {
  const { route } = loc;
  switch (route.kind) {
    case "redirect":
      // The empty address leads through the inbox, which this edition shows as the notes.
      return { show: "go", to: route.to === "#/inbox" ? HOME : route.to };
    case "page":
      if (route.page === "inbox") return { show: "go", to: HOME };
      return pages.has(route.page) ? { show: "page", key: route.page, params: route.params } : { show: "unavailable" };
    case "object": {
      const record = findObject(state, route);
      return record && pages.has(route.base) ? { show: "page", key: route.base, params: route.params, record } : { show: "unavailable" };
    }
    default:
      return { show: "unavailable" };
  }
}
