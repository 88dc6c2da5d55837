import { BodyHashes } from "./body-hashes";
import { typeOfId } from "../records/ids";
import {
  type Buckets,
  type Carrier,
  type Holders,
  type KeyIndex,
  type KeyRule,
  type Step,
  WinnerMap,
  holderList,
  addHolder,
  bucketCarrier,
  buildIndexes,
  carriedView,
  carryViews,
  replayIndexes,
  winner,
} from "./carried-views";
import { LayeredMap } from "./layered-map";
import { PAGE_TYPES, noteSlug, noteTitle } from "../records/record-types";
import type { VaultRecord } from "../records/records";
import { RELATIONS_BY_SOURCE, relationTargets } from "../records/relations";
import { slugFamily } from "../records/slug";
import { normaliseText } from "../records/text";

export type Change =
  | { kind: "rec"; id: string; before: VaultRecord | null; after: VaultRecord | null }
  | { kind: "body"; id: string; before: string | null; after: string | null };

export interface InboundLink {
  /** The record that points here. */
  from: string;
  /** The relation's key, such as `item.people`. */
  rel: string;
  /** The member of `from` holding the link. */
  field: string;
}

export interface TitleLookup {
  titles: ReadonlyMap<string, string>;
  aliases: ReadonlyMap<string, string>;
  handles: ReadonlyMap<string, string>;
  tags: ReadonlyMap<string, string>;
  invoices: ReadonlyMap<string, string>;
}

interface Stamp {
  epoch: number;
  counts: Map<string, number>;
}

// Per-type change stamps belong to the record maps, so states that share a map share its stamp.
const stamps = new WeakMap<object, Stamp>();
let lastEpoch = 0;

function stampOf(recs: object): Stamp {
  let stamp = stamps.get(recs);
  if (!stamp) {
    stamp = { epoch: ++lastEpoch, counts: new Map() };
    stamps.set(recs, stamp);
  }
  return stamp;
}

const NONE: readonly VaultRecord[] = Object.freeze([]);

function member(rec: VaultRecord, name: string): Record<string, unknown> | undefined {
  const value = rec[name];
  return value && typeof value === "object" && !Array.isArray(value) ? (value as Record<string, unknown>) : undefined;
}

/**
 * One immutable snapshot of the vault. Reads that scan every record are computed
 * on first use and kept for the life of this snapshot; a change makes a new one,
 * which brings the views of records by type, placement, facet, slug, former id and
 * title of the one it came from up to date instead of building them again.
 */
export class VaultState {
  readonly recs: ReadonlyMap<string, VaultRecord>;
  readonly bodies: ReadonlyMap<string, string>;
  readonly etags: ReadonlyMap<string, string>;
  readonly rev: number;
  readonly #cache = new Map<string, unknown>();

  constructor(recs: LayeredMap<VaultRecord>, bodies: LayeredMap<string>, etags: BodyHashes, rev: number) {
    this.recs = recs;
    this.bodies = bodies;
    this.etags = etags;
    this.rev = rev;
  }

  /** A derived view, computed at most once for this snapshot. */
  view<T>(name: string, compute: (state: VaultState) => T): T {
    if (this.#cache.has(name)) return this.#cache.get(name) as T;
    const value = compute(this);
    this.#cache.set(name, value);
    return value;
  }

  get(id: string): VaultRecord | undefined {
    return this.recs.get(id);
  }

  /** The record with this id, else the one that lists it among its former ids. */
  resolve(id: string): VaultRecord | undefined {
    const live = this.recs.get(id);
    if (live) return live;
    const current = winner(carriedView(this, FORMER).get(id));
    return current === undefined ? undefined : this.recs.get(current);
  }

  recordsOfType(type: string): readonly VaultRecord[] {
    return carriedView(this, BY_TYPE).get(type) ?? NONE;
  }

  bodyOf(id: string): string {
    return this.bodies.get(id) ?? "";
  }

  /** Records placed in a folder; null gives everything without a parent. */
  childrenOf(folderId: string | null): readonly VaultRecord[] {
    return carriedView(this, CHILDREN).get(folderId ?? "") ?? NONE;
  }

  /** Items holding the facet; a list-valued facet only when it is not empty. */
  itemsWithFacet(facet: string): readonly VaultRecord[] {
    return carriedView(this, facetCarrier(facet)).get("") ?? NONE;
  }

  folderWithRole(role: string): VaultRecord | undefined {
    return this.view(`role:${role}`, (state) => state.recordsOfType("folder").find((rec) => rec["role"] === role));
  }

  /** The note whose note slug is this one. */
  itemBySlug(slug: string): VaultRecord | undefined {
    const id = winner(carriedView(this, SLUGS).get(slug));
    return id === undefined ? undefined : this.recs.get(id);
  }

  inboundLinks(id: string): readonly InboundLink[] {
    const target = this.resolve(id)?.id ?? id;
    return this.view("inbound", buildInbound).get(target) ?? [];
  }

  lookup(): TitleLookup {
    return carriedView(this, LOOKUP);
  }

  /** Every page and note whose title has this normalised text, the one that wins it first. */
  titleHolders(key: string): readonly string[] {
    return holderList((carriedView(this, LOOKUP).indexes[0] as KeyIndex).get(key));
  }

  /** Whether a record of the type's slug family other than `ownId` has this `slug` or `body.slug`. */
  slugTaken(type: string, slug: string, ownId?: string | null): boolean {
    const family = slugFamily(type);
    for (const id of holderList(carriedView(this, SLUGS_TAKEN).get(slug))) {
      if (id !== ownId && family.includes((this.recs.get(id) as VaultRecord).type)) return true;
    }
    return false;
  }

  /** The record id a reference such as "page:Title", "person:ana" or "tag:home" names. */
  lookupRef(ref: string): string | undefined {
    const colon = ref.indexOf(":");
    if (colon < 0) return undefined;
    const prefix = ref.slice(0, colon);
    const key = ref.slice(colon + 1);
    const maps = this.lookup();
    switch (prefix) {
      case "page": {
        const text = normaliseText(key);
        return maps.titles.get(text) ?? maps.aliases.get(text);
      }
      case "person":
        return maps.handles.get(key.toLowerCase());
      case "tag":
        return maps.tags.get(key.toLowerCase());
      case "invoice":
        return maps.invoices.get(key);
      default:
        return undefined;
    }
  }

  /** Text that changes exactly when a record of one of these types is added, changed or removed. */
  typeStamp(types: readonly string[]): string {
    const stamp = stampOf(this.recs);
    const counts = stamp.counts;
    return `${stamp.epoch}:${types.map((type) => counts.get(type) ?? 0).join(".")}`;
  }
}

function parentOf(rec: VaultRecord): string {
  if (rec.type === "folder") return typeof rec["parent"] === "string" ? rec["parent"] : "";
  if (typeof rec["folder"] === "string") return rec["folder"];
  if (rec.type === "item") {
    const folder = member(rec, "body")?.["folder"];
    if (typeof folder === "string") return folder;
  }
  return "";
}

const BY_TYPE = bucketCarrier((rec) => rec.type);
const CHILDREN = bucketCarrier(parentOf);

const facetCarriers = new Map<string, Carrier<Buckets>>();

function facetCarrier(facet: string): Carrier<Buckets> {
  let carrier = facetCarriers.get(facet);
  if (!carrier) {
    carrier = bucketCarrier(
      (rec) => {
        if (rec.type !== "item") return undefined;
        const value = rec[facet];
        return (Array.isArray(value) ? value.length > 0 : value !== undefined && value !== null) ? "" : undefined;
      },
      (state) => state.recordsOfType("item"),
    );
    facetCarriers.set(facet, carrier);
  }
  return carrier;
}

const NO_KEYS: readonly string[] = [];
const oneKey = (key: string): readonly string[] => (key ? [key] : NO_KEYS);
const unique = (keys: string[]): readonly string[] => (keys.length > 1 ? [...new Set(keys)] : keys);

const byPosition = (recs: LayeredMap<VaultRecord>, a: string, b: string) => (recs.position(a) ?? 0) - (recs.position(b) ?? 0);
const whenMoved = (_old: VaultRecord, _rec: VaultRecord, moved: boolean) => moved;

// Earlier creation wins a key, then the smaller id.
function precedes(a: VaultRecord, b: VaultRecord): boolean {
  return a.created < b.created || (a.created === b.created && a.id < b.id);
}

const byCreation = (recs: LayeredMap<VaultRecord>, a: string, b: string) =>
  precedes(recs.get(a) as VaultRecord, recs.get(b) as VaultRecord) ? -1 : 1;
const whenRecreated = (old: VaultRecord, rec: VaultRecord) => old.created !== rec.created;

/** The first note in document order wins its note slug. */
const SLUG_RULE: KeyRule = {
  keysOf: (rec) => (rec.type === "item" && member(rec, "body") ? [noteSlug(rec)] : NO_KEYS),
  compare: byPosition,
  reranks: whenMoved,
};

/** The last record in document order that lists a former id wins it. */
const FORMER_RULE: KeyRule = {
  keysOf: (rec) => (Array.isArray(rec.ids) ? unique(rec.ids.filter((old): old is string => typeof old === "string")) : NO_KEYS),
  compare: (recs, a, b) => byPosition(recs, b, a),
  reranks: whenMoved,
};

/** The slugs a record takes: its own and its note's, as the unique slug rule counts them. */
const TAKEN_RULE: KeyRule = {
  keysOf(rec) {
    const own = member(rec, "body")?.["slug"];
    return typeof own === "string" && own !== rec.slug ? [rec.slug, own] : [rec.slug];
  },
  compare: (_recs, a, b) => (a < b ? -1 : 1),
  reranks: () => false,
};

// One index each: ops resolve former ids on every call, and need neither slugs nor titles for it.
const indexCarrier = (rule: KeyRule): Carrier<KeyIndex> => ({
  build: (state) => buildIndexes(state.recs as LayeredMap<VaultRecord>, [rule])[0] as KeyIndex,
  replay: (value, steps) => replayIndexes([value], [rule], steps)[0] as KeyIndex,
});

const SLUGS = indexCarrier(SLUG_RULE);
const FORMER = indexCarrier(FORMER_RULE);
const SLUGS_TAKEN = indexCarrier(TAKEN_RULE);

function buildInbound(state: VaultState): Map<string, InboundLink[]> {
  const map = new Map<string, InboundLink[]>();
  for (const rec of state.recs.values()) {
    const relations = RELATIONS_BY_SOURCE.get(rec.type);
    // Most items link nothing; skip them before looking at each relation.
    if (!relations || (rec.type === "item" && rec["links"] === undefined)) continue;
    for (const relation of relations) {
      const targets = relationTargets(rec, relation);
      if (targets.length === 0) continue;
      const seen = targets.length > 1 ? new Set<string>() : undefined;
      for (const raw of targets) {
        const target = state.resolve(raw)?.id ?? raw;
        if (seen?.has(target) || !relation.to.includes(typeOfId(target))) continue;
        seen?.add(target);
        const entry: InboundLink = { from: rec.id, rel: relation.key, field: relation.field };
        const list = map.get(target);
        if (list) list.push(entry);
        else map.set(target, [entry]);
      }
    }
  }
  return map;
}

interface TitleKeys {
  /** The normalised title, alone, or nothing when it is empty. */
  title: readonly string[];
  aliases: readonly string[];
}

// Records are immutable and outlive the states that hold them, so the normalised
// forms of a record's titles are worked out once, not once per state.
const titleKeys = new WeakMap<VaultRecord, TitleKeys>();

function titleKeysOf(rec: VaultRecord): TitleKeys | undefined {
  // Only pages and notes are found by title.
  if (!PAGE_TYPES.has(rec.type) && (rec.type !== "item" || member(rec, "body") === undefined)) return undefined;
  let keys = titleKeys.get(rec);
  if (keys) return keys;
  const title = rec.type === "item" ? noteTitle(rec) : rec.title;
  const aliases: string[] = [];
  if (Array.isArray(rec.aliases)) {
    for (const alias of rec.aliases) {
      const key = typeof alias === "string" ? normaliseText(alias) : "";
      if (key) aliases.push(key);
    }
  }
  keys = { title: oneKey(typeof title === "string" ? normaliseText(title) : ""), aliases: unique(aliases) };
  titleKeys.set(rec, keys);
  return keys;
}

function invoiceKey(rec: VaultRecord): string {
  if (rec.type !== "invoice") return "";
  const number = rec["number"];
  const year = rec["year"];
  const numbered = (typeof number === "string" && number !== "") || typeof number === "number";
  return numbered && (typeof year === "string" || typeof year === "number") ? `${number}/${year}` : "";
}

const TITLE_RULE: KeyRule = { keysOf: (rec) => titleKeysOf(rec)?.title ?? NO_KEYS, compare: byCreation, reranks: whenRecreated };
const ALIAS_RULE: KeyRule = { keysOf: (rec) => titleKeysOf(rec)?.aliases ?? NO_KEYS, compare: byCreation, reranks: whenRecreated };
const lowerKey = (rec: VaultRecord, member: string) => (typeof rec[member] === "string" ? oneKey(rec[member].toLowerCase()) : NO_KEYS);
const HANDLE_RULE: KeyRule = {
  keysOf: (rec) => (rec.type === "person" || rec.type === "org" ? lowerKey(rec, "handle") : NO_KEYS),
  compare: byCreation,
  reranks: whenRecreated,
};
const TAG_RULE: KeyRule = {
  keysOf: (rec) => (rec.type === "place" || rec.type === "project" ? lowerKey(rec, "tag") : NO_KEYS),
  compare: byCreation,
  reranks: whenRecreated,
};
// For invoice numbers the latest wins.
const INVOICE_RULE: KeyRule = {
  keysOf: (rec) => oneKey(invoiceKey(rec)),
  compare: (recs, a, b) => byCreation(recs, b, a),
  reranks: whenRecreated,
};
const LOOKUP_RULES: readonly KeyRule[] = [TITLE_RULE, ALIAS_RULE, HANDLE_RULE, TAG_RULE, INVOICE_RULE];

type Holding = Map<string, Holders>;

interface Lookup extends TitleLookup {
  indexes: readonly KeyIndex[];
}

function lookupOf(indexes: KeyIndex[]): Lookup {
  const winners = (i: number) => new WinnerMap(indexes[i] as KeyIndex);
  return { titles: winners(0), aliases: winners(1), handles: winners(2), tags: winners(3), invoices: winners(4), indexes };
}

const LOOKUP: Carrier<Lookup> = {
  build(state) {
    // One look at each record's type, rather than asking every rule about every record.
    const recs = state.recs as LayeredMap<VaultRecord>;
    const titles: Holding = new Map();
    const aliases: Holding = new Map();
    const handles: Holding = new Map();
    const tags: Holding = new Map();
    const invoices: Holding = new Map();
    for (const rec of recs.values()) {
      const keys = titleKeysOf(rec);
      if (keys) {
        const title = keys.title[0];
        if (title !== undefined) addHolder(titles, title, rec.id, recs, TITLE_RULE);
        for (const alias of keys.aliases) addHolder(aliases, alias, rec.id, recs, ALIAS_RULE);
      }
      const type = rec.type;
      if (type === "person" || type === "org") {
        const handle = rec["handle"];
        if (typeof handle === "string" && handle) addHolder(handles, handle.toLowerCase(), rec.id, recs, HANDLE_RULE);
      } else if (type === "place" || type === "project") {
        const tag = rec["tag"];
        if (typeof tag === "string" && tag) addHolder(tags, tag.toLowerCase(), rec.id, recs, TAG_RULE);
      } else if (type === "invoice") {
        const key = invoiceKey(rec);
        if (key) addHolder(invoices, key, rec.id, recs, INVOICE_RULE);
      }
    }
    return lookupOf([titles, aliases, handles, tags, invoices].map((map) => LayeredMap.adopt(map)));
  },
  replay: (value, steps) => lookupOf(replayIndexes(value.indexes, LOOKUP_RULES, steps)),
};

export function emptyVaultState(): VaultState {
  const bodies = LayeredMap.empty<string>();
  return new VaultState(LayeredMap.empty(), bodies, new BodyHashes(bodies), 0);
}

/**
 * A vault state from stored records and bodies. Without ready-made hashes each
 * body is hashed when its hash is first read, once per text.
 */
export function buildVaultState(
  records: Iterable<VaultRecord>,
  bodies: Iterable<readonly [string, string]>,
  rev: number,
  etags?: Iterable<readonly [string, string]>,
): VaultState {
  const recs = LayeredMap.of<VaultRecord>((function* () {
    for (const rec of records) yield [rec.id, rec] as const;
  })());
  const texts = LayeredMap.of(bodies);
  const hashes = etags ? BodyHashes.withKnown(texts, etags) : new BodyHashes(texts);
  return new VaultState(recs, texts, hashes, rev);
}

/** A new state with the changes applied; maps no change touches are shared with the old one. */
export function applyChanges(state: VaultState, changes: readonly Change[], rev?: number): VaultState {
  const recUpdates: [string, VaultRecord | undefined][] = [];
  const bodyUpdates: [string, string | undefined][] = [];
  // Removing a record and setting it again in one batch moves it to the end of the document.
  const removed = new Set<string>();
  const moved = new Set<string>();
  for (const change of changes) {
    if (change.kind === "rec") {
      recUpdates.push([change.id, change.after ?? undefined]);
      if (!change.after) removed.add(change.id);
      else if (removed.has(change.id)) moved.add(change.id);
    } else {
      bodyUpdates.push([change.id, change.after ?? undefined]);
    }
  }
  const oldRecs = state.recs as LayeredMap<VaultRecord>;
  const recs = recUpdates.length ? oldRecs.with(recUpdates) : oldRecs;
  const step: Step | null = recs === oldRecs ? null : { before: oldRecs, after: recs, ids: [...new Set(recUpdates.map(([id]) => id))], moved };
  if (recs !== oldRecs) {
    // The new map carries on its parent's epoch, so a stamp moves only with its types' counts.
    const old = stampOf(oldRecs);
    const counts = new Map(old.counts);
    for (const change of changes) {
      if (change.kind !== "rec") continue;
      const types = new Set<string>();
      if (change.after) types.add(change.after.type);
      if (change.before) types.add(change.before.type);
      // A change that names no record still counts against the type its id implies.
      if (types.size === 0) types.add(typeOfId(change.id));
      for (const type of types) counts.set(type, (counts.get(type) ?? 0) + 1);
    }
    stamps.set(recs, { epoch: old.epoch, counts });
  }
  const oldBodies = state.bodies as LayeredMap<string>;
  const oldHashes = state.etags as BodyHashes;
  let next: VaultState;
  if (!bodyUpdates.length) {
    next = new VaultState(recs, oldBodies, oldHashes, rev ?? state.rev + 1);
  } else {
    const bodies = oldBodies.with(bodyUpdates);
    const etags = oldHashes.next(bodies, bodyUpdates.map(([id]) => id));
    next = new VaultState(recs, bodies, etags, rev ?? state.rev + 1);
  }
  carryViews(state, next, step);
  return next;
}
