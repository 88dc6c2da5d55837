import { describe, expect, it } from "vitest";
import { LayeredMap } from "./layered-map";

// The document's rule for order: updates keep their place, removal then re-adding moves to the end.
function reference(entries: [string, number][], key: string, value: number | undefined): [string, number][] {
  const at = entries.findIndex(([k]) => k === key);
  if (value === undefined) return at < 0 ? entries : entries.filter(([k]) => k !== key);
  if (at < 0) return [...entries, [key, value]];
  return entries.map((e) => (e[0] === key ? [key, value] : e));
}

describe("LayeredMap", () => {
  it("behaves like an ordered map through random updates, and old versions stay as they were", () => {
    let seed = 7;
    const rnd = (n: number) => {
      seed = (seed * 1103515245 + 12345) % 2 ** 31;
      return seed % n;
    };
    let map = LayeredMap.of<number>(Array.from({ length: 40 }, (_, i) => [`k${i}`, i] as [string, number]));
    let model: [string, number][] = Array.from({ length: 40 }, (_, i) => [`k${i}`, i]);
    const history: [LayeredMap<number>, [string, number][]][] = [];
    for (let step = 0; step < 600; step++) {
      const batch: [string, number | undefined][] = Array.from({ length: 1 + rnd(3) }, () => [
        `k${rnd(60)}`,
        rnd(4) === 0 ? undefined : step,
      ]);
      for (const [key, value] of batch) model = reference(model, key, value);
      map = map.with(batch);
      history.push([map, model]);
      // Walking is what folds the layers, so walk only now and then.
      if (step % 37 === 0) expect([...map]).toEqual(model);
      const probe = `k${rnd(60)}`;
      expect(map.get(probe)).toBe(model.find(([k]) => k === probe)?.[1]);
      expect(map.has(probe)).toBe(model.some(([k]) => k === probe));
      expect(map.position(probe) === undefined).toBe(!map.has(probe));
      // Positions order the keys as a walk does, before and after the walk folds the layers.
      if (step % 13 === 0) {
        const byPosition = model.map(([k]) => k).sort((a, b) => (map.position(a) as number) - (map.position(b) as number));
        expect(byPosition).toEqual(model.map(([k]) => k));
      }
      expect(map.size).toBe(model.length);
    }
    for (const [old, expected] of history.filter((_, i) => i % 50 === 0)) {
      expect([...old.entries()]).toEqual(expected);
      expect([...old.keys()]).toEqual(expected.map(([k]) => k));
    }
  });

  it("shares nothing with the versions derived from it", () => {
    const a = LayeredMap.of([["x", 1]]);
    const b = a.with([["x", 2], ["y", 3]]);
    const c = a.with([["x", undefined]]);
    expect([...a]).toEqual([["x", 1]]);
    expect([...b]).toEqual([["x", 2], ["y", 3]]);
    expect([...c]).toEqual([]);
    expect(c.get("x")).toBeUndefined();
  });
});
