// Which keys `prop.set` answers on records other than populated items.
import { OpError } from "../records/op-error";

/** Members with an action of their own; a property edit never touches them. */
export const OWN_ACTION_KEYS: ReadonlySet<string> = new Set([
  "id",
  "type",
  "title",
  "handle",
  "tag",
  "slug",
  "folder",
  "parent",
  "archived",
  "created",
  "createdBy",
  "updated",
  "updatedBy",
  "aliases",
]);

/**
 * The refusal of a property edit. No page type has editable fields yet, so every key that is
 * not a member with its own action is unknown.
 */
export function propertyRefusal(key: unknown): OpError {
  const name = String(key);
  if (OWN_ACTION_KEYS.has(name)) return new OpError("forbidden", `${name} changes only through its own action`, name);
  return new OpError("invalid", `Unknown property ${name}`, name);
}
