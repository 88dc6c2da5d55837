import { Map as PersistentMap, OrderedMap } from "immutable";

const GONE: unique symbol = Symbol("gone");
type Slot<V> = V | typeof GONE;

// The position of each key in a base map, made on first ask; generations share their base.
const baseIndexes = new WeakMap<Map<string, unknown>, Map<string, number>>();

function baseIndex(base: Map<string, unknown>): Map<string, number> {
  let index = baseIndexes.get(base);
  if (!index) {
    index = new Map();
    let at = 0;
    for (const key of base.keys()) index.set(key, at++);
    baseIndexes.set(base, index);
  }
  return index;
}

/**
 * An immutable map in insertion order whose copies cost no more than the entries
 * they change: a native map shared between generations, plus persistent layers
 * of overrides and additions. Updating an entry keeps its position; an entry
 * removed and set again moves to the end, as in the vault document.
 */
export class LayeredMap<V> implements ReadonlyMap<string, V> {
  #base: Map<string, V>;
  #over: PersistentMap<string, Slot<V>>;
  #added: OrderedMap<string, V>;
  /** Where each added key stands: after the whole base, in order of addition. */
  #addedAt: PersistentMap<string, number>;
  #nextAt: number;
  #overNative: Map<string, Slot<V>> | null = null;
  readonly size: number;

  private constructor(
    base: Map<string, V>,
    over: PersistentMap<string, Slot<V>>,
    added: OrderedMap<string, V>,
    addedAt: PersistentMap<string, number>,
    nextAt: number,
    size: number,
  ) {
    this.#base = base;
    this.#over = over;
    this.#added = added;
    this.#addedAt = addedAt;
    this.#nextAt = nextAt;
    this.size = size;
  }

  static of<V>(entries: Iterable<readonly [string, V]>): LayeredMap<V> {
    return LayeredMap.adopt(new Map<string, V>(entries));
  }

  /** A layered map over this native map, which nobody may change afterwards. */
  static adopt<V>(base: Map<string, V>): LayeredMap<V> {
    return new LayeredMap(base, PersistentMap(), OrderedMap(), PersistentMap(), base.size, base.size);
  }

  static empty<V>(): LayeredMap<V> {
    return LayeredMap.of<V>([]);
  }

  get(key: string): V | undefined {
    if (this.#added.size > 0 && this.#added.has(key)) return this.#added.get(key);
    if (this.#over.size > 0) {
      const slot = this.#over.get(key);
      if (slot !== undefined) return slot === GONE ? undefined : slot;
    }
    return this.#base.get(key);
  }

  has(key: string): boolean {
    if (this.#added.size > 0 && this.#added.has(key)) return true;
    if (this.#over.size > 0) {
      const slot = this.#over.get(key);
      if (slot !== undefined) return slot !== GONE;
    }
    return this.#base.has(key);
  }

  /**
   * A number that orders the keys of this map as a walk meets them; undefined for a key
   * not in it. Numbers of two different maps are not comparable.
   */
  position(key: string): number | undefined {
    if (this.#added.size > 0) {
      const at = this.#addedAt.get(key);
      if (at !== undefined) return at;
    }
    if (this.#over.size > 0 && this.#over.get(key) === GONE) return undefined;
    return baseIndex(this.#base).get(key);
  }

  /** A new map with the given entries set, or removed where the value is undefined. */
  with(updates: Iterable<readonly [string, V | undefined]>): LayeredMap<V> {
    const base = this.#base;
    let size = this.size;
    let nextAt = this.#nextAt;
    const over = this.#over.asMutable();
    const added = this.#added.asMutable();
    const addedAt = this.#addedAt.asMutable();
    for (const [key, value] of updates) {
      const inAdded = added.has(key);
      const slot = over.get(key);
      const inBase = base.has(key) && slot !== GONE;
      if (value === undefined) {
        if (inAdded) {
          added.delete(key);
          addedAt.delete(key);
          size--;
        } else if (inBase) {
          over.set(key, GONE);
          size--;
        }
      } else if (inAdded || !base.has(key) || slot === GONE) {
        if (!inAdded) {
          size++;
          addedAt.set(key, nextAt++);
        }
        added.set(key, value);
      } else {
        over.set(key, value);
      }
    }
    return new LayeredMap(base, over.asImmutable(), added.asImmutable(), addedAt.asImmutable(), nextAt, size);
  }

  // Folding the layers back into one native map keeps reads and walks fast after
  // many changes; it only ever happens during a full walk, which is linear anyway.
  #compactIfLayered(): void {
    const layered = this.#over.size + this.#added.size;
    if (layered <= 32 || layered * 16 <= this.#base.size) return;
    const flat = new Map<string, V>();
    for (const entry of this.#walk()) flat.set(entry[0], entry[1]);
    this.#base = flat;
    this.#over = PersistentMap();
    this.#added = OrderedMap();
    this.#addedAt = PersistentMap();
    this.#nextAt = flat.size;
    this.#overNative = null;
  }

  *#walk(): Generator<[string, V]> {
    if (this.#over.size === 0) {
      yield* this.#base;
    } else {
      const over = (this.#overNative ??= new Map(this.#over));
      for (const [key, value] of this.#base) {
        const slot = over.get(key);
        if (slot === undefined) yield [key, value];
        else if (slot !== GONE) yield [key, slot];
      }
    }
    if (this.#added.size > 0) yield* this.#added.entries() as Iterable<[string, V]>;
  }

  // Without layers a walk is the native map's own, which is several times faster.
  #flat(): boolean {
    this.#compactIfLayered();
    return this.#over.size === 0 && this.#added.size === 0;
  }

  entries(): MapIterator<[string, V]> {
    return this.#flat() ? this.#base.entries() : this.#walk();
  }

  keys(): MapIterator<string> {
    return this.#flat() ? this.#base.keys() : this.#layeredKeys();
  }

  values(): MapIterator<V> {
    return this.#flat() ? this.#base.values() : this.#layeredValues();
  }

  *#layeredKeys(): MapIterator<string> {
    for (const [key] of this.#walk()) yield key;
  }

  *#layeredValues(): MapIterator<V> {
    for (const [, value] of this.#walk()) yield value;
  }

  [Symbol.iterator](): MapIterator<[string, V]> {
    return this.entries();
  }

  forEach(fn: (value: V, key: string, map: ReadonlyMap<string, V>) => void, thisArg?: unknown): void {
    for (const [key, value] of this.entries()) fn.call(thisArg, value, key, this);
  }

  get [Symbol.toStringTag](): string {
    return "LayeredMap";
  }
}
