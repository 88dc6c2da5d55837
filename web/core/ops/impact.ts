// What a deletion would leave dangling: the records that link to the one deleted.
import type { VaultRecord } from "../records/records";
import type { VaultState } from "../state/vault-state";

export interface Impact {
  invoices: VaultRecord[];
  stays: VaultRecord[];
  todos: VaultRecord[];
  bills: VaultRecord[];
  projects: VaultRecord[];
  people: VaultRecord[];
  /** Notes filed in the folder bound to the record. */
  notes: number;
  /** The six lists together; `notes` is not counted. */
  total: number;
}

type ListName = "invoices" | "stays" | "todos" | "bills" | "projects" | "people";

function listOf(rec: VaultRecord): ListName | undefined {
  switch (rec.type) {
    case "invoice":
      return "invoices";
    case "stay":
      return "stays";
    case "bill":
      return "bills";
    case "project":
      return "projects";
    case "person":
      return "people";
    case "item":
      return rec["task"] && typeof rec["task"] === "object" ? "todos" : undefined;
    default:
      return undefined;
  }
}

export function impactOf(state: VaultState, id: string): Impact {
  const impact: Impact = { invoices: [], stays: [], todos: [], bills: [], projects: [], people: [], notes: 0, total: 0 };
  const target = state.resolve(id);
  const self = target?.id ?? id;
  const seen = new Set<string>();
  for (const link of state.inboundLinks(self)) {
    if (link.from === self || seen.has(link.from)) continue;
    seen.add(link.from);
    const rec = state.get(link.from);
    const list = rec && listOf(rec);
    if (rec && list) impact[list].push(rec);
  }
  const bound = state.recordsOfType("folder").find((folder) => folder["bind"] === self);
  if (bound) {
    impact.notes = state
      .childrenOf(bound.id)
      .filter((rec) => rec.type === "item" && (rec["body"] as { folder?: unknown } | undefined)?.folder === bound.id).length;
  }
  impact.total = impact.invoices.length + impact.stays.length + impact.todos.length + impact.bills.length + impact.projects.length + impact.people.length;
  return impact;
}
