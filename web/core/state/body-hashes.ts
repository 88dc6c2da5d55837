import { contentHash } from "../records/hash";

interface Known {
  text: string;
  hash: string;
}

/**
 * The content hashes of a bodies map, each computed when first read and
 * remembered with the text it belongs to. Generations of one vault share the
 * memory, so an unchanged body is hashed once however many states follow; a hash
 * is only reused for the very text it was computed from, so it is never stale.
 */
export class BodyHashes implements ReadonlyMap<string, string> {
  readonly #bodies: ReadonlyMap<string, string>;
  readonly #known: Map<string, Known>;

  constructor(bodies: ReadonlyMap<string, string>, known: Map<string, Known> = new Map()) {
    this.#bodies = bodies;
    this.#known = known;
  }

  /** Trusts ready-made hashes of the current bodies. */
  static withKnown(bodies: ReadonlyMap<string, string>, hashes: Iterable<readonly [string, string]>): BodyHashes {
    const known = new Map<string, Known>();
    for (const [id, hash] of hashes) {
      const text = bodies.get(id);
      if (text !== undefined) known.set(id, { text, hash });
    }
    return new BodyHashes(bodies, known);
  }

  /** The hashes of a later bodies map; the listed bodies are hashed at once. */
  next(bodies: ReadonlyMap<string, string>, changed: Iterable<string>): BodyHashes {
    const hashes = new BodyHashes(bodies, this.#known);
    for (const id of changed) {
      if (bodies.has(id)) hashes.get(id);
      else this.#known.delete(id);
    }
    return hashes;
  }

  get size(): number {
    return this.#bodies.size;
  }

  has(id: string): boolean {
    return this.#bodies.has(id);
  }

  get(id: string): string | undefined {
    const text = this.#bodies.get(id);
    if (text === undefined) return undefined;
    const known = this.#known.get(id);
    if (known && known.text === text) return known.hash;
    const hash = contentHash(text);
    this.#known.set(id, { text, hash });
    return hash;
  }

  *entries(): MapIterator<[string, string]> {
    for (const id of this.#bodies.keys()) yield [id, this.get(id) as string];
  }

  *keys(): MapIterator<string> {
    yield* this.#bodies.keys();
  }

  *values(): MapIterator<string> {
    for (const [, hash] of this.entries()) yield hash;
  }

  [Symbol.iterator](): MapIterator<[string, string]> {
    return this.entries();
  }

  forEach(fn: (value: string, key: string, map: ReadonlyMap<string, string>) => void, thisArg?: unknown): void {
    for (const [id, hash] of this.entries()) fn.call(thisArg, hash, id, this);
  }

  get [Symbol.toStringTag](): string {
    return "BodyHashes";
  }
}
