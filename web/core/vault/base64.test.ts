import { describe, expect, it } from "vitest";
import { decodeBase64, decodeBase64Native, decodeBase64Portable, encodeBase64 } from "./base64";

const bytes = (...values: number[]) => Uint8Array.from(values);

// Canonical texts and their bytes; each decoder must accept exactly these.
const CANONICAL: Array<[string, Uint8Array]> = [
  ["AA==", bytes(0)],
  ["AAE=", bytes(0, 1)],
  ["AAAA", bytes(0, 0, 0)],
  ["Zg==", new TextEncoder().encode("f")],
  ["Zm8=", new TextEncoder().encode("fo")],
  ["Zm9vYmFy", new TextEncoder().encode("foobar")],
  ["+/+/", bytes(0xfb, 0xff, 0xbf)],
  ["//8=", bytes(0xff, 0xff)],
];

const NOT_CANONICAL: Array<[string, string]> = [
  ["empty", ""],
  ["length 2", "Zg"],
  ["length 3", "Zg="],
  ["length 5", "Zm9vZ"],
  ["non-zero bits before two =", "AB=="],
  ["non-zero bits before two =, again", "Zh=="],
  ["non-zero bits before one =", "AAB="],
  ["non-zero bits before one =, again", "Zm9="],
  ["three =", "Z==="],
  ["only =", "===="],
  ["= in the middle", "Zg==Zm9v"],
  ["= inside a quantum", "Zm=v"],
  ["= before a character", "Z=g="],
  ["= at the start", "=Zm9"],
  ["a character outside the alphabet", "Zm9v!AAA"],
  ["URL-safe characters", "-_8="],
  ["a space", "Zm 9"],
  ["a line break", "Zm9\n"],
  ["a non-Latin character", "Zm9é"],
  ["a code unit whose low byte is in the alphabet", "Zm9\u0141"],
];

describe("base64", () => {
  it.each([
    ["", ""],
    ["f", "Zg=="],
    ["fo", "Zm8="],
    ["foo", "Zm9v"],
    ["foobar", "Zm9vYmFy"],
  ])("encodes %j as %s and back", (text, encoded) => {
    const data = new TextEncoder().encode(text);
    expect(encodeBase64(data)).toBe(encoded);
    if (encoded) expect(decodeBase64(encoded)).toEqual(data);
  });

  it("round-trips every byte value and every tail length like Node's encoder", () => {
    for (const length of [1, 2, 3, 998, 999, 1000]) {
      const data = Uint8Array.from({ length }, (_, i) => (i * 7919) % 256);
      const encoded = encodeBase64(data);
      expect(encoded).toBe(Buffer.from(data).toString("base64"));
      expect(decodeBase64(encoded)).toEqual(data);
      expect(decodeBase64Portable(encoded)).toEqual(data);
    }
  });

  describe.each([
    ["the decoder of this engine", decodeBase64],
    ["the portable decoder", decodeBase64Portable],
  ])("%s", (_, decode) => {
    it.each(CANONICAL)("accepts %j", (text, expected) => {
      expect(decode(text)).toEqual(expected);
    });

    it.each(NOT_CANONICAL)("refuses %s", (_, text) => {
      expect(decode(text)).toBeNull();
    });

    it("accepts a text exactly when it is the one encoding of its bytes", () => {
      // Node's lenient decoder, re-encoded, gives back only canonical text unchanged.
      const chars = "AZaz09+/=Bg ";
      let seed = 7;
      const rnd = (n: number) => ((seed = (Math.imul(seed, 1103515245) + 12345) >>> 0) % n);
      let accepted = 0;
      for (let round = 0; round < 3000; round++) {
        const data = Uint8Array.from({ length: 1 + rnd(7) }, () => rnd(256));
        const chosen = Buffer.from(data).toString("base64").split("");
        for (let hits = rnd(3); hits > 0; hits--) chosen[rnd(chosen.length)] = chars[rnd(chars.length)]!;
        const text = chosen.join("");
        const canonical = Buffer.from(text, "base64").toString("base64") === text;
        const decoded = decode(text);
        expect(decoded !== null, text).toBe(canonical);
        if (decoded) expect(Buffer.from(decoded).toString("base64")).toBe(text);
        if (canonical) accepted++;
      }
      expect(accepted).toBeGreaterThan(1000);
      expect(accepted).toBeLessThan(2900);
    });
  });

  it.runIf(decodeBase64Native)("agrees with the engine's strict decoder", () => {
    for (const [text] of CANONICAL) expect(decodeBase64Native!(text)).toEqual(decodeBase64Portable(text));
    for (const [, text] of NOT_CANONICAL) expect(decodeBase64Native!(text)).toBeNull();
  });
});
