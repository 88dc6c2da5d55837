// Views of a vault state that are carried to the states made from it. A view that scans
// every record costs milliseconds on a large vault, and an op makes a new state for each
// write; so a new state takes over the views already built for the one it came from and
// applies the records that changed in between, when it is first asked for them. A view
// handed out never changes: each carried value copies only the buckets it touches.
import type { VaultRecord } from "../records/records";
import { LayeredMap } from "./layered-map";
import type { VaultState } from "./vault-state";

type Recs = LayeredMap<VaultRecord>;

/** What one `applyChanges` did to the records. */
export interface Step {
  readonly before: Recs;
  readonly after: Recs;
  /** Each record id written, once. */
  readonly ids: readonly string[];
  /** Ids removed and set again, which moves them to the end of the document. */
  readonly moved: ReadonlySet<string>;
}

export interface Carrier<T> {
  build(state: VaultState): T;
  /** The value after these steps, oldest first; `value` itself is left as it is. */
  replay(value: T, steps: readonly Step[]): T;
}

interface StepList {
  step: Step;
  prev: StepList | null;
}

interface Pending {
  base: unknown;
  steps: StepList;
  count: number;
}

interface Carry {
  built: Map<Carrier<unknown>, unknown>;
  pending: Map<Carrier<unknown>, Pending>;
}

const carries = new WeakMap<object, Carry>();

// Replaying more records than this costs about what a fresh build does; past it the
// pending steps are dropped, which also bounds the memory a chain of states holds.
const replayLimit = (recs: Recs) => Math.max(256, recs.size >> 4);

/** The carrier's view of this state, built or brought up to date on first use. */
export function carriedView<T>(state: VaultState, carrier: Carrier<T>): T {
  let carry = carries.get(state);
  if (!carry) {
    carry = { built: new Map(), pending: new Map() };
    carries.set(state, carry);
  }
  const key = carrier as Carrier<unknown>;
  if (carry.built.has(key)) return carry.built.get(key) as T;
  const pending = carry.pending.get(key);
  let value: T;
  if (pending) {
    const steps: Step[] = [];
    for (let node: StepList | null = pending.steps; node; node = node.prev) steps.push(node.step);
    value = carrier.replay(pending.base as T, steps.reverse());
    carry.pending.delete(key);
  } else {
    value = carrier.build(state);
  }
  carry.built.set(key, value);
  return value;
}

/** Hands the views of `from` on to `to`, made from it by `step` (null: no record changed). */
export function carryViews(from: VaultState, to: VaultState, step: Step | null): void {
  const carry = carries.get(from);
  if (!carry || (carry.built.size === 0 && carry.pending.size === 0)) return;
  if (step === null) {
    carries.set(to, { built: new Map(carry.built), pending: new Map(carry.pending) });
    return;
  }
  const limit = replayLimit(step.after);
  const pending = new Map<Carrier<unknown>, Pending>();
  const added = step.ids.length;
  if (added <= limit) {
    for (const [carrier, base] of carry.built) pending.set(carrier, { base, steps: { step, prev: null }, count: added });
    for (const [carrier, was] of carry.pending) {
      const count = was.count + added;
      if (count <= limit) pending.set(carrier, { base: was.base, steps: { step, prev: was.steps }, count });
    }
  }
  if (pending.size > 0) carries.set(to, { built: new Map(), pending });
}

// Where a record stands in a list kept in document order, by binary search.
function searchList(list: readonly VaultRecord[], id: string, recs: Recs): number {
  const at = recs.position(id) ?? Infinity;
  let lo = 0;
  let hi = list.length;
  while (lo < hi) {
    const mid = (lo + hi) >>> 1;
    if ((recs.position((list[mid] as VaultRecord).id) ?? -1) < at) lo = mid + 1;
    else hi = mid;
  }
  return lo;
}

function indexIn(list: readonly VaultRecord[], id: string, recs: Recs): number {
  const at = searchList(list, id, recs);
  if (list[at]?.id === id) return at;
  const found = list.findIndex((rec) => rec.id === id);
  if (found < 0) throw new Error(`Carried view lost ${id}`);
  return found;
}

export type Buckets = LayeredMap<readonly VaultRecord[]>;

/**
 * Records grouped under a key each, every group in document order; no key leaves a record
 * out. A first build may walk a narrower list than all records, in document order too.
 */
export function bucketCarrier(
  keyOf: (rec: VaultRecord) => string | undefined,
  walk: (state: VaultState) => Iterable<VaultRecord> = (state) => state.recs.values(),
): Carrier<Buckets> {
  return {
    build(state) {
      const map = new Map<string, VaultRecord[]>();
      for (const rec of walk(state)) {
        const key = keyOf(rec);
        if (key === undefined) continue;
        const list = map.get(key);
        if (list) list.push(rec);
        else map.set(key, [rec]);
      }
      return LayeredMap.adopt<readonly VaultRecord[]>(map);
    },
    replay(value, steps) {
      // Copies made during this replay are not handed out yet, so they may be edited.
      const owned = new Map<string, VaultRecord[]>();
      const bucket = (key: string) => {
        let list = owned.get(key);
        if (!list) {
          list = value.get(key)?.slice() ?? [];
          owned.set(key, list);
        }
        return list;
      };
      for (const step of steps) {
        // Leaving first, against the old order, then entering against the new one, so
        // that each search sees a list ordered by the map it asks.
        const entering: [string, VaultRecord][] = [];
        for (const id of step.ids) {
          const old = step.before.get(id);
          const rec = step.after.get(id);
          const moved = step.moved.has(id);
          if (old === rec && !moved) continue;
          const from = old === undefined ? undefined : keyOf(old);
          const to = rec === undefined ? undefined : keyOf(rec);
          if (from !== undefined) {
            const list = bucket(from);
            const at = indexIn(list, id, step.before);
            if (to === from && !moved) {
              list[at] = rec as VaultRecord;
              continue;
            }
            list.splice(at, 1);
          }
          if (to !== undefined) entering.push([to, rec as VaultRecord]);
        }
        for (const [key, rec] of entering) {
          const list = bucket(key);
          list.splice(searchList(list, rec.id, step.after), 0, rec);
        }
      }
      if (owned.size === 0) return value;
      return value.with([...owned].map(([key, list]) => [key, list.length > 0 ? list : undefined] as const));
    },
  };
}

/** The ids holding one key, the winner first; one holder is kept as the bare id. */
export type Holders = string | readonly string[];

export type KeyIndex = LayeredMap<Holders>;

export interface KeyRule {
  /** The keys a record holds, each once. */
  keysOf(rec: VaultRecord): readonly string[];
  /** Below zero when the record `a` wins a key over `b`. */
  compare(recs: Recs, a: string, b: string): number;
  /** Whether a change of a record can change how it ranks against others. */
  reranks(old: VaultRecord, rec: VaultRecord, moved: boolean): boolean;
}

export function winner(holders: Holders | undefined): string | undefined {
  return holders === undefined || typeof holders === "string" ? holders : holders[0];
}

export function holderList(holders: Holders | undefined): readonly string[] {
  return holders === undefined ? [] : typeof holders === "string" ? [holders] : holders;
}

function withHolder(holders: Holders | undefined, id: string, recs: Recs, rule: KeyRule): Holders {
  if (holders === undefined) return id;
  const list = typeof holders === "string" ? [holders] : holders.slice();
  let lo = 0;
  let hi = list.length;
  while (lo < hi) {
    const mid = (lo + hi) >>> 1;
    if (rule.compare(recs, list[mid] as string, id) < 0) lo = mid + 1;
    else hi = mid;
  }
  list.splice(lo, 0, id);
  return list;
}

function withoutHolder(holders: Holders | undefined, id: string): Holders | undefined {
  if (holders === undefined || holders === id) return undefined;
  if (typeof holders === "string") return holders;
  const list = holders.filter((held) => held !== id);
  return list.length === 1 ? (list[0] as string) : list;
}

const NO_KEYS: readonly string[] = [];

function sameKeys(a: readonly string[], b: readonly string[]): boolean {
  return a.length === b.length && a.every((key, i) => key === b[i]);
}

/** Adds a record to the holders of a key while an index is first built in document order. */
export function addHolder(map: Map<string, Holders>, key: string, id: string, recs: Recs, rule: KeyRule): void {
  const held = map.get(key);
  map.set(key, held === undefined ? id : withHolder(held, id, recs, rule));
}

/** Key indexes of several rules, made in one walk of the records. */
export function buildIndexes(recs: Recs, rules: readonly KeyRule[]): KeyIndex[] {
  const maps = rules.map(() => new Map<string, Holders>());
  for (const rec of recs.values()) {
    for (let i = 0; i < rules.length; i++) {
      const rule = rules[i] as KeyRule;
      for (const key of rule.keysOf(rec)) addHolder(maps[i] as Map<string, Holders>, key, rec.id, recs, rule);
    }
  }
  return maps.map((map) => LayeredMap.adopt(map));
}

export function replayIndexes(values: readonly KeyIndex[], rules: readonly KeyRule[], steps: readonly Step[]): KeyIndex[] {
  return values.map((value, i) => replayIndex(value, rules[i] as KeyRule, steps));
}

function replayIndex(value: KeyIndex, rule: KeyRule, steps: readonly Step[]): KeyIndex {
  const updates = new Map<string, Holders | undefined>();
  const held = (key: string) => (updates.has(key) ? updates.get(key) : value.get(key));
  for (const step of steps) {
    const entering: VaultRecord[] = [];
    for (const id of step.ids) {
      const old = step.before.get(id);
      const rec = step.after.get(id);
      const moved = step.moved.has(id);
      if (old === rec && !moved) continue;
      const oldKeys = old === undefined ? NO_KEYS : rule.keysOf(old);
      const keys = rec === undefined ? NO_KEYS : rule.keysOf(rec);
      if (old !== undefined && rec !== undefined && sameKeys(oldKeys, keys) && !rule.reranks(old, rec, moved)) continue;
      for (const key of oldKeys) updates.set(key, withoutHolder(held(key), id));
      if (keys.length > 0) entering.push(rec as VaultRecord);
    }
    for (const rec of entering) {
      for (const key of rule.keysOf(rec)) updates.set(key, withHolder(held(key), rec.id, step.after, rule));
    }
  }
  return updates.size === 0 ? value : value.with(updates);
}

/** A key index read as a map from each key to the id that wins it. */
export class WinnerMap implements ReadonlyMap<string, string> {
  readonly #index: KeyIndex;

  constructor(index: KeyIndex) {
    this.#index = index;
  }

  get size(): number {
    return this.#index.size;
  }

  get(key: string): string | undefined {
    return winner(this.#index.get(key));
  }

  has(key: string): boolean {
    return this.#index.has(key);
  }

  *entries(): MapIterator<[string, string]> {
    for (const [key, holders] of this.#index) yield [key, winner(holders) as string];
  }

  *keys(): MapIterator<string> {
    yield* this.#index.keys();
  }

  *values(): MapIterator<string> {
    for (const [, id] of this.entries()) yield id;
  }

  [Symbol.iterator](): MapIterator<[string, string]> {
    return this.entries();
  }

  forEach(fn: (value: string, key: string, map: ReadonlyMap<string, string>) => void, thisArg?: unknown): void {
    for (const [key, id] of this.entries()) fn.call(thisArg, id, key, this);
  }

  get [Symbol.toStringTag](): string {
    return "WinnerMap";
  }
}
