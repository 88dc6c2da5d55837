// The document's free-form members, `meta` and `prefs`: any JSON goes, but a value nested
// without bound would restore and then break every later copy, clone and save of the vault.
import { VaultFormatError } from "./notebook";

/** Levels of arrays and objects one member value of `meta` or `prefs` may nest. */
export const MAX_NESTING = 32;

const whole = (value: unknown) => Number.isSafeInteger(value) && (value as number) >= 0;
const text = (value: unknown) => typeof value === "string";

// Older vaults may lack some of these; a member that is present must have its type.
const META_MEMBERS: ReadonlyArray<[string, (value: unknown) => boolean, string]> = [
  ["seedVersion", whole, "Invalid meta: seedVersion must be a whole number"],
  ["rev", whole, "Invalid meta: rev must be a whole number"],
  ["origin", text, "Invalid meta: origin must be text"],
  ["writes", whole, "Invalid meta: writes must be a whole number"],
];

export const META_TOO_DEEP = "Invalid meta: nested too deeply";
export const PREFS_TOO_DEEP = "Invalid preferences: nested too deeply";

// What passed already. Documents are replaced, never changed in place, so a write that
// carries an object over need not walk it again.
const passedContainers = new WeakSet<object>();
const passedValues = new WeakSet<object>();

/** Walks without recursion and stops at the bound, so no input can overflow the stack. */
function withinBound(root: object): boolean {
  const stack: Array<[object, number]> = [[root, 1]];
  while (stack.length > 0) {
    const [value, depth] = stack.pop()!;
    for (const child of Object.values(value)) {
      if (typeof child !== "object" || child === null) continue;
      if (depth === MAX_NESTING) return false;
      stack.push([child, depth + 1]);
    }
  }
  return true;
}

function checkMembers(container: Record<string, unknown>, message: string, trustPassed: boolean): void {
  for (const key of Object.keys(container)) {
    const value = container[key];
    if (typeof value !== "object" || value === null) continue;
    if (trustPassed && passedValues.has(value)) continue;
    if (!withinBound(value)) throw new VaultFormatError(message);
    passedValues.add(value);
  }
}

/**
 * Checks the members of `meta` the document defines and the nesting of every `meta` and
 * `prefs` value. With `trustPassed`, objects that passed before are not walked again.
 */
export function checkFreeMembers(meta: Record<string, unknown>, prefs: Record<string, unknown>, trustPassed: boolean): void {
  if (!(trustPassed && passedContainers.has(meta))) {
    for (const [name, valid, message] of META_MEMBERS) {
      if (meta[name] !== undefined && !valid(meta[name])) throw new VaultFormatError(message);
    }
    checkMembers(meta, META_TOO_DEEP, trustPassed);
    passedContainers.add(meta);
  }
  if (!(trustPassed && passedContainers.has(prefs))) {
    checkMembers(prefs, PREFS_TOO_DEEP, trustPassed);
    passedContainers.add(prefs);
  }
}
