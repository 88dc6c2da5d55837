// Screens offer a choice only once the op behind it is in the core's catalog.
import { CORE_OPS } from "../core/index";

const NAMES: ReadonlySet<string> = new Set(CORE_OPS.map((def) => def.name));

export function opOffered(name: string): boolean {
  return NAMES.has(name);
}
