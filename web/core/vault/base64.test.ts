import { describe, expect, it } from "vitest";
import { decodeBase64, encodeBase64 } from "./base64";

describe("base64", () => {
  it.each([
    ["", ""],
    ["f", "Zg=="],
    ["fo", "Zm8="],
    ["foo", "Zm9v"],
    ["foobar", "Zm9vYmFy"],
  ])("encodes %j as %s and back", (text, encoded) => {
    const bytes = new TextEncoder().encode(text);
    expect(encodeBase64(bytes)).toBe(encoded);
    if (encoded) expect(decodeBase64(encoded)).toEqual(bytes);
  });

  it("round-trips every byte value like Node's encoder", () => {
    const bytes = Uint8Array.from({ length: 1000 }, (_, i) => (i * 7919) % 256);
    const encoded = encodeBase64(bytes);
    expect(encoded).toBe(Buffer.from(bytes).toString("base64"));
    expect(decodeBase64(encoded)).toEqual(bytes);
  });

  it.each(["Zg", "Zg=", "Z===", "Zm9v!", "Zm 9v", "Zm9v\n", "-_8="])("refuses %j", (text) => {
    expect(decodeBase64(text)).toBeNull();
  });
});
