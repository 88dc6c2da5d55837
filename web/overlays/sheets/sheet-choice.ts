// Which sheet an address shows.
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
