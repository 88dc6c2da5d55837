// The data features of this edition and their record types: how each type is routed,
// titled and kept from deletion. Todos and calendar join with their own screens.
import {
  deleteCheck,
  deleteRefusal,
  displayTitle,
  folderPath,
  recordRoute,
  shortName,
  typeDefinition,
  type VaultRecord,
  type VaultState,
} from "../core/index";
import type { Feature, TypeEntry } from "../frame/registry/feature-registry";

function entry(type: string, nav: string, searchRank: number, extra: Partial<TypeEntry> = {}): TypeEntry {
  const definition = typeDefinition(type);
  if (!definition) throw new Error(`registry: no definition of type "${type}"`);
  return { ...definition, nav, searchRank, route: (record) => recordRoute(record), ...extra };
}

const joined = (parts: readonly string[]) => parts.filter(Boolean).join(" · ");

const refusal = (record: VaultRecord, state: VaultState) => deleteRefusal(state, record);

function noteSubtitle(record: VaultRecord, state: VaultState): string {
  const folder = record["folder"];
  return joined(["Note", typeof folder === "string" ? folderPath(state, folder, " › ") : ""]);
}

function projectSubtitle(record: VaultRecord, state: VaultState): string {
  const clientId = record["client"];
  const client = typeof clientId === "string" ? state.get(clientId) : undefined;
  return joined(["Project", client ? shortName(client) : ""]);
}

const kernel: Feature = {
  id: "kernel",
  vault: "settings",
  types: [
    entry("item", "todos", 7, { deletable: refusal }),
    entry("folder", "notes", 11, { deletable: (record, state) => deleteCheck(state, record.id) }),
    entry("proposal", "inbox", -1, { title: (record) => displayTitle(record) }),
    entry("mark", "inbox", -1, { title: (record) => displayTitle(record) }),
    entry("settings", "settings", -1, { title: () => "Settings", deletable: refusal }),
  ],
};

export const KERNEL = kernel;

/** The main module's features, in the order they register. */
export const FEATURES: readonly Feature[] = [
  { id: "inbox", depends: ["todos"], vault: "inbox" },
  { id: "notes", vault: "notes", types: [entry("note", "notes", 6, { subtitle: noteSubtitle })] },
  { id: "wiki", depends: ["notes"], vault: "wiki", types: [entry("topic", "wiki", 5)] },
  {
    id: "people",
    vault: "people",
    types: [entry("person", "people", 0, { deletable: refusal }), entry("org", "people", 3)],
  },
  { id: "projects", vault: "projects", types: [entry("project", "wiki", 1, { subtitle: projectSubtitle })] },
  { id: "real-estate", vault: "real-estate", types: [entry("place", "places", 2)] },
];
