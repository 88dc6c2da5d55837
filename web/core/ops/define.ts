// The op registry. Ops are defined once, at start-up, and never change.
import type { OpDefinition } from "./types";

const registry = new Map<string, OpDefinition>();

export function defineOp<T extends OpDefinition>(definition: T): T {
  if (registry.has(definition.name)) throw new Error(`op ${definition.name} defined twice`);
  registry.set(definition.name, Object.freeze({ ...definition }));
  return definition;
}

/** Registers a list of ops, as the app does once at start-up. */
export function defineOps(definitions: readonly OpDefinition[]): void {
  for (const definition of definitions) defineOp(definition);
}

export function opDef(name: string): OpDefinition | undefined {
  return registry.get(name);
}

export function definedOps(): IterableIterator<OpDefinition> {
  return registry.values();
}
