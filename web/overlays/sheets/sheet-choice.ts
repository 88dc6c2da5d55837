// Which sheet an address shows, and each sheet's code fetched once.
import type { Component } from "svelte";
import type { Loader } from "../../frame/registry/ui-registry";
import type { SheetArgs } from "./sheet-address";

/** The key the item sheet registers under. */
export const ITEM_SHEET = "item";

/**
 * The registration an address looks for. A record's own sheet (an item, a todo or an event that
 * is not new) is the item sheet; until that is registered, such addresses get the placeholder.
 */
export function sheetKey(kind: string, args: SheetArgs): string {
  if (kind === ITEM_SHEET) return ITEM_SHEET;
  if ((kind === "todo" || kind === "event") && args["new"] !== "1") return ITEM_SHEET;
  return kind;
}

const loads = new Map<string, Promise<Component>>();

export function loadSheet(key: string, loader: Loader): Promise<Component> {
  let load = loads.get(key);
  if (!load) {
    load = loader().then((module) => (module as { default: Component }).default);
    // A failed fetch may succeed on the next try.
    load.catch(() => loads.delete(key));
    loads.set(key, load);
  }
  return load;
}
