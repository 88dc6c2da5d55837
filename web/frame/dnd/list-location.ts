// The default place in a list: before the first row whose middle lies below the pointer.
import type { DropLocation, RowBox } from "./types";

/** Rows in display order; `before` and `after` name the neighbours of the spot, each when there is one. */
export function listLocation(rows: readonly RowBox[], y: number, key: string): DropLocation {
  let at = rows.length;
  for (let i = 0; i < rows.length; i++) {
    const row = rows[i]!;
    if ((row.top + row.bottom) / 2 > y) {
      at = i;
      break;
    }
  }
  const location: DropLocation = { key };
  const before = rows[at];
  const after = rows[at - 1];
  if (before) location.before = before.id;
  if (after) location.after = after.id;
  return location;
}
