import { BodyHashes } from "./body-hashes";
import { typeOfId } from "../records/ids";
import { LayeredMap } from "./layered-map";
import { PAGE_TYPES, noteSlug, noteTitle } from "../records/record-types";
import type { VaultRecord } from "../records/records";
import { RELATIONS_BY_SOURCE, relationTargets } from "../records/relations";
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
 * on first use and kept for the life of this snapshot; a change makes a new one.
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
    const current = this.view("aliases", buildAliases).former.get(id);
    return current === undefined ? undefined : this.recs.get(current);
  }

  recordsOfType(type: string): readonly VaultRecord[] {
    return this.view("byType", buildByType).get(type) ?? NONE;
  }

  bodyOf(id: string): string {
    return this.bodies.get(id) ?? "";
  }

  /** Records placed in a folder; null gives everything without a parent. */
  childrenOf(folderId: string | null): readonly VaultRecord[] {
    return this.view("children", buildChildren).get(folderId ?? "") ?? NONE;
  }

  /** Items holding the facet; a list-valued facet only when it is not empty. */
  itemsWithFacet(facet: string): readonly VaultRecord[] {
    return this.view(`facet:${facet}`, (state) =>
      state.recordsOfType("item").filter((rec) => {
        const value = rec[facet];
        return Array.isArray(value) ? value.length > 0 : value !== undefined && value !== null;
      }),
    );
  }

  folderWithRole(role: string): VaultRecord | undefined {
    return this.view(`role:${role}`, (state) => state.recordsOfType("folder").find((rec) => rec["role"] === role));
  }

  /** The note whose note slug is this one. */
  itemBySlug(slug: string): VaultRecord | undefined {
    const id = this.view("aliases", buildAliases).slugs.get(slug);
    return id === undefined ? undefined : this.recs.get(id);
  }

  inboundLinks(id: string): readonly InboundLink[] {
    const target = this.resolve(id)?.id ?? id;
    return this.view("inbound", buildInbound).get(target) ?? [];
  }

  lookup(): TitleLookup {
    return this.view("lookup", buildLookup);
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

function buildByType(state: VaultState): Map<string, VaultRecord[]> {
  const map = new Map<string, VaultRecord[]>();
  for (const rec of state.recs.values()) {
    const list = map.get(rec.type);
    if (list) list.push(rec);
    else map.set(rec.type, [rec]);
  }
  return map;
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

function buildChildren(state: VaultState): Map<string, VaultRecord[]> {
  const map = new Map<string, VaultRecord[]>();
  for (const rec of state.recs.values()) {
    const key = parentOf(rec);
    const list = map.get(key);
    if (list) list.push(rec);
    else map.set(key, [rec]);
  }
  return map;
}

function buildAliases(state: VaultState): { slugs: Map<string, string>; former: Map<string, string> } {
  const slugs = new Map<string, string>();
  const former = new Map<string, string>();
  for (const rec of state.recs.values()) {
    if (rec.type === "item" && member(rec, "body")) {
      const slug = noteSlug(rec);
      if (!slugs.has(slug)) slugs.set(slug, rec.id);
    }
    if (Array.isArray(rec.ids)) {
      // The last record in document order that lists a former id wins it.
      for (const old of rec.ids) if (typeof old === "string" && !state.recs.has(old)) former.set(old, rec.id);
    }
  }
  return { slugs, former };
}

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

// Earlier creation wins a key, then the smaller id.
function precedes(a: VaultRecord, b: VaultRecord): boolean {
  return a.created < b.created || (a.created === b.created && a.id < b.id);
}

interface TitleKeys {
  title: string;
  aliases: string[];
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
  if (Array.isArray(rec.aliases)) for (const alias of rec.aliases) if (typeof alias === "string") aliases.push(normaliseText(alias));
  keys = { title: typeof title === "string" ? normaliseText(title) : "", aliases };
  titleKeys.set(rec, keys);
  return keys;
}

function buildLookup(state: VaultState): TitleLookup {
  // Keeping the winner of each key as records come needs no sort of the whole vault;
  // keys rarely collide, so the held record is fetched again only when they do.
  const titles = new Map<string, string>();
  const aliases = new Map<string, string>();
  const handles = new Map<string, string>();
  const tags = new Map<string, string>();
  const invoices = new Map<string, string>();
  const earliest = (map: Map<string, string>, key: string, rec: VaultRecord) => {
    if (!key) return;
    const held = map.get(key);
    if (held === undefined || precedes(rec, state.get(held) as VaultRecord)) map.set(key, rec.id);
  };
  for (const rec of state.recs.values()) {
    const keys = titleKeysOf(rec);
    if (keys) {
      earliest(titles, keys.title, rec);
      for (const alias of keys.aliases) earliest(aliases, alias, rec);
    }
    if ((rec.type === "person" || rec.type === "org") && typeof rec["handle"] === "string") {
      earliest(handles, rec["handle"].toLowerCase(), rec);
    } else if ((rec.type === "place" || rec.type === "project") && typeof rec["tag"] === "string") {
      earliest(tags, rec["tag"].toLowerCase(), rec);
    } else if (rec.type === "invoice") {
      const number = rec["number"];
      const year = rec["year"];
      const numbered = (typeof number === "string" && number !== "") || typeof number === "number";
      if (numbered && (typeof year === "string" || typeof year === "number")) {
        // For invoice numbers the latest wins.
        const key = `${number}/${year}`;
        const held = invoices.get(key);
        if (held === undefined || precedes(state.get(held) as VaultRecord, rec)) invoices.set(key, rec.id);
      }
    }
  }
  return { titles, aliases, handles, tags, invoices };
}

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
  for (const change of changes) {
    if (change.kind === "rec") {
      recUpdates.push([change.id, change.after ?? undefined]);
    } else {
      bodyUpdates.push([change.id, change.after ?? undefined]);
    }
  }
  const oldRecs = state.recs as LayeredMap<VaultRecord>;
  const recs = recUpdates.length ? oldRecs.with(recUpdates) : oldRecs;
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
  if (!bodyUpdates.length) return new VaultState(recs, oldBodies, oldHashes, rev ?? state.rev + 1);
  const bodies = oldBodies.with(bodyUpdates);
  const etags = oldHashes.next(bodies, bodyUpdates.map(([id]) => id));
  return new VaultState(recs, bodies, etags, rev ?? state.rev + 1);
}
