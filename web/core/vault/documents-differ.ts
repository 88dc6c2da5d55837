import type { VaultDocument } from "../document/document";

function json(value: unknown): string {
  return JSON.stringify(value) ?? "";
}

/** Whether what a window shows would change from one document to the other. */
export function documentsDiffer(before: VaultDocument, after: VaultDocument): boolean {
  return before.meta.rev !== after.meta.rev || json(before.recs) !== json(after.recs) || json(before.bodies) !== json(after.bodies);
}
