// Which record types exist and how each is titled, routed and deleted, and which features
// put items on the calendar. Filled once at start, then sealed and only read.
import type { TypeDefinition, VaultRecord, VaultState } from "../../core/index";

export interface TypeEntry extends TypeDefinition {
  /** The app area the type belongs to. */
  nav: string;
  /** Order of kinds in search; negative keeps the type out of it. */
  searchRank: number;
  route(record: VaultRecord, state: VaultState): string;
  title?(record: VaultRecord, state: VaultState, today: string): string;
  subtitle?(record: VaultRecord, state: VaultState, today: string): string;
  /** The refusal to delete, or null when the record may go. */
  deletable?(record: VaultRecord, state: VaultState): string | null;
  context?: "never";
}

export interface TimelineItem {
  kind: "event" | "todo" | "deadline";
  id: string;
  date: string;
  title: string;
  allDay: boolean;
  start?: string;
  end?: string;
  icon: string;
  done?: boolean;
  color?: string;
}

/** Items of the days `from` to `to`, both included. */
export type TimelineProvider = (state: VaultState, from: string, to: string) => TimelineItem[];

export interface Feature {
  id: string;
  depends?: readonly string[];
  vault?: string;
  types?: readonly TypeEntry[];
  inbox?: readonly unknown[];
  timeline?: TimelineProvider;
  statParts?: Readonly<Record<string, unknown>>;
}

export interface FeatureRegistry {
  registerFeature(feature: Feature): void;
  sealRegistry(): void;
  typeOf(type: string): TypeEntry | undefined;
  timelines(): TimelineProvider[];
  /** Statistic providers; no feature has one yet. */
  statPart(key: string): unknown;
}

export function createFeatureRegistry(): FeatureRegistry {
  const features: Feature[] = [];
  const types = new Map<string, TypeEntry>();
  let sealed = false;

  function assertSealed(): void {
    if (!sealed) throw new Error("registry: lookup before sealRegistry()");
  }

  return {
    registerFeature(feature) {
      if (sealed) throw new Error(`registry: sealed, "${feature.id}" comes too late`);
      if (features.some((known) => known.id === feature.id)) throw new Error(`registry: feature "${feature.id}" defined twice`);
      for (const entry of feature.types ?? []) {
        if (types.has(entry.type)) throw new Error(`registry: type "${entry.type}" registered twice (${feature.id})`);
        types.set(entry.type, entry);
      }
      features.push(feature);
    },
    sealRegistry() {
      sealed = true;
    },
    typeOf(type) {
      assertSealed();
      return types.get(type);
    },
    timelines() {
      assertSealed();
      return features.flatMap((feature) => (feature.timeline ? [feature.timeline] : []));
    },
    statPart(key) {
      assertSealed();
      for (const feature of features) {
        const part = feature.statParts?.[key];
        if (part !== undefined) return part;
      }
      return undefined;
    },
  };
}

const KIND_ORDER: Readonly<Record<TimelineItem["kind"], number>> = { event: 0, todo: 1, deadline: 2 };

/** Every provider's items for the range, in registration order, events first, then todos, then deadlines. */
export function combinedTimeline(providers: readonly TimelineProvider[], state: VaultState, from: string, to: string): TimelineItem[] {
  const items = providers.flatMap((provider) => provider(state, from, to));
  return items.sort((a, b) => KIND_ORDER[a.kind] - KIND_ORDER[b.kind]);
}
