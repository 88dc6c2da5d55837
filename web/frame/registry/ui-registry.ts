// Screens and parts of screens that features contribute, looked up by key instead of
// imported: pages, record sections, sheets, actions, drop targets and a few more.
import { itemKind, type VaultRecord, type VaultState } from "../../core/index";

/** Fetches a lazily loaded screen the first time it is needed. */
export type Loader<T = unknown> = () => Promise<T>;

export interface SectionSpec {
  key: string;
  order: number;
  label: string;
  load: Loader;
  when?(record: VaultRecord, state: VaultState): boolean;
}

export interface RecordAction {
  id: string;
  label: string;
  kind?: string;
  icon?: string;
  run?(record: VaultRecord, state: VaultState): unknown;
  [more: string]: unknown;
}

export type ActionProvider = (record: VaultRecord, state: VaultState) => readonly RecordAction[];

export interface SidebarEntry {
  key: string;
  label: string;
  icon: string;
  href: string;
  order: number;
  shortcut?: string;
  badge?(state: VaultState, today: string): number;
}

export type Derive = (state: VaultState, now: string) => unknown;

interface Keyed {
  id: string;
}

/** Kinds registered by key, each with the name its registration id and messages use. */
const KINDS = [
  "page",
  "sheet",
  "block",
  "command",
  "settings",
  "terminal",
  "backend",
  "derive",
  "inboxRow",
  "folderView",
  "importer",
  "dropTarget",
  "fileTarget",
  "footer",
] as const;
type Kind = (typeof KINDS)[number];

/** Items register their sections and actions under their kind: note, todo, event or item. */
function registeredType(record: VaultRecord): string {
  return record.type === "item" ? itemKind(record) : record.type;
}

/** Registrations of this unit may be repeated within it and replaced once by a later unit. */
export const BASE_UNIT = "b1";

export function createUiRegistry() {
  const soft = new Set<string>();
  const maps = Object.fromEntries(KINDS.map((kind) => [kind, new Map<string, unknown>()])) as Record<Kind, Map<string, unknown>>;
  const sections = new Map<string, SectionSpec[]>();
  const sidebarEntries = new Map<string, SidebarEntry>();
  const providers = new Map<string, ActionProvider[]>();
  const lazyLoads = new Map<string, Array<() => Promise<void>>>();
  const derived = new Map<string, { state: VaultState; minute: string; value: unknown }>();

  const registry = {
    /** The unit now registering. */
    unit: BASE_UNIT,
    soft,
    pages: maps.page as Map<string, Loader>,
    sheets: maps.sheet as Map<string, Loader>,
    blocks: maps.block,
    commands: maps.command,
    settingsDefinitions: maps.settings,
    terminals: maps.terminal,
    backends: maps.backend,
    derives: maps.derive as Map<string, Derive>,
    inboxRows: maps.inboxRow as Map<string, Loader>,
    folderViews: maps.folderView,
    importers: maps.importer,
    dropTargets: maps.dropTarget,
    fileTargets: maps.fileTarget,
    footers: maps.footer,
    sections,
    sidebarEntries,
    actionProviders: providers,

    setUnit(name: string): void {
      registry.unit = name;
    },

    page: (key: string, loader: Loader) => put("page", key, loader),
    sheet: (kind: string, loader: Loader) => put("sheet", kind, loader),
    block: (key: string, value: unknown) => put("block", key, value),
    command: (spec: Keyed) => put("command", spec.id, spec),
    settings: (spec: { key: string }) => put("settings", spec.key, spec),
    terminal: (key: string, value: unknown) => put("terminal", key, value),
    backend: (key: string, value: unknown) => put("backend", key, value),
    derive: (key: string, derive: Derive) => put("derive", key, derive),
    inboxRow: (rule: string, loader: Loader) => put("inboxRow", rule, loader),
    folderView: (role: string, view: unknown) => put("folderView", role, view),
    importer: (spec: { key: string }) => put("importer", spec.key, spec),
    dropTarget: (spec: Keyed) => put("dropTarget", spec.id, spec),
    fileTarget: (spec: Keyed) => put("fileTarget", spec.id, spec),
    footer: (spec: { key: string }) => put("footer", spec.key, spec),

    section(type: string, spec: SectionSpec): void {
      const id = `section:${type}/${spec.key}`;
      const list = sections.get(type) ?? [];
      const at = list.findIndex((known) => known.key === spec.key);
      if (at >= 0 && !soft.has(id)) throw new Error(`registry: section "${type}/${spec.key}" registered twice (unit ${registry.unit})`);
      soft.delete(id);
      if (at >= 0) list[at] = spec;
      else list.push(spec);
      // A stable sort: equal orders keep the order they were registered in.
      list.sort((a, b) => a.order - b.order);
      sections.set(type, list);
      if (registry.unit === BASE_UNIT) soft.add(id);
    },

    sidebar(entries: readonly SidebarEntry[]): void {
      for (const entry of entries) {
        if (sidebarEntries.has(entry.key)) throw new Error(`registry: sidebar "${entry.key}" registered twice (unit ${registry.unit})`);
        sidebarEntries.set(entry.key, entry);
      }
      const sorted = [...sidebarEntries.values()].sort((a, b) => a.order - b.order);
      sidebarEntries.clear();
      for (const entry of sorted) sidebarEntries.set(entry.key, entry);
    },

    actions(type: string, provider: ActionProvider): void {
      providers.set(type, [...(providers.get(type) ?? []), provider]);
    },

    actionsLazy(type: string, loader: Loader<ActionProvider>): void {
      let loaded: ActionProvider | null = null;
      let loading: Promise<void> | null = null;
      const load = () => (loading ??= loader().then((provider) => void (loaded = provider)));
      registry.actions(type, (record, state) => (loaded ? loaded(record, state) : []));
      lazyLoads.set(type, [...(lazyLoads.get(type) ?? []), load]);
    },

    /** Sections of the record's type that apply to it, in order. */
    sectionsFor(record: VaultRecord, state: VaultState): SectionSpec[] {
      return (sections.get(registeredType(record)) ?? []).filter((spec) => !spec.when || spec.when(record, state));
    },

    /** Runs every lazy action loader of the type, each once. */
    async loadActions(type: string): Promise<void> {
      await Promise.all((lazyLoads.get(type) ?? []).map((load) => load()));
    },

    actionsFor(record: VaultRecord, state: VaultState): RecordAction[] {
      return (providers.get(registeredType(record)) ?? []).flatMap((provider) => {
        try {
          return [...provider(record, state)];
        } catch {
          return [];
        }
      });
    },

    /** A derived value, computed again only for a new state or a new minute. */
    value(key: string, state: VaultState, now: string): unknown {
      const derive = registry.derives.get(key);
      if (!derive) return null;
      const minute = now.slice(0, 16);
      const cached = derived.get(key);
      if (cached && cached.state === state && cached.minute === minute) return cached.value;
      const value = derive(state, now);
      derived.set(key, { state, minute, value });
      return value;
    },
  };

  function put(kind: Kind, key: string, value: unknown): void {
    const id = `${kind}:${key}`;
    const map = maps[kind];
    if (map.has(key) && !soft.has(id)) throw new Error(`registry: ${kind} "${key}" registered twice (unit ${registry.unit})`);
    soft.delete(id);
    map.set(key, value);
    if (registry.unit === BASE_UNIT) soft.add(id);
  }

  return registry;
}

export type UiRegistry = ReturnType<typeof createUiRegistry>;
