import { afterEach, describe, expect, it, vi } from "vitest";
import { ID_ALPHABET, idRest, newId, typeOfId } from "./ids";

describe("newId", () => {
  afterEach(() => vi.unstubAllGlobals());

  it("is 26 characters of the id alphabet", () => {
    const id = newId();
    expect(id).toMatch(new RegExp(`^[${ID_ALPHABET}]{26}$`));
  });

  it("writes the time in base 32, zero-padded to ten digits", () => {
    expect(newId(0).slice(0, 10)).toBe("0000000000");
    expect(newId(-5).slice(0, 10)).toBe("0000000000");
    expect(newId(32 * 32 + 31).slice(0, 10)).toBe("000000010z");
    // Bits beyond 50 are dropped.
    expect(newId(2 ** 50 + 1).slice(0, 10)).toBe("0000000001");
  });

  it("sorts ids of later milliseconds after earlier ones", () => {
    const times = [1_700_000_000_000, 1_700_000_000_001, 1_700_000_000_999, 1_800_000_000_000];
    const ids = times.map((t) => newId(t));
    expect([...ids].sort()).toEqual(ids);
  });

  it("falls back to time-derived bytes without a cryptographic source", () => {
    vi.stubGlobal("crypto", undefined);
    // Bytes are now·(i+7) mod 256: with now = 1 they are 7, 8, …, 16.
    const bytes = Array.from({ length: 10 }, (_, i) => (i + 7).toString(2).padStart(8, "0")).join("");
    const expected = bytes.match(/.{5}/g)!.map((bits) => ID_ALPHABET[parseInt(bits, 2)]).join("");
    expect(newId(1).slice(10)).toBe(expected);
  });

  it("draws the random part from the platform source", () => {
    expect(newId(1000).slice(10)).not.toBe(newId(1000).slice(10));
  });
});

describe("typeOfId and idRest", () => {
  it.each([
    ["todo:abc", "item", "abc"],
    ["note:abc", "item", "abc"],
    ["event:x", "item", "x"],
    ["item:1", "item", "1"],
    ["folder:abc", "folder", "abc"],
    ["person:me", "person", "me"],
    ["note:2026-03-14", "item", "2026-03-14"],
    ["mail:t_a:b", "mail", "t_a:b"],
  ])("%s is of type %s with rest %s", (id, type, rest) => {
    expect(typeOfId(id)).toBe(type);
    expect(idRest(id)).toBe(rest);
  });
});
