import { describe, expect, it } from "vitest";
import { contentHash } from "./hash";

describe("contentHash", () => {
  it.each([
    ["", "e69de29bb2d1d6434b8b29ae775ad8c2e48c5391"],
    ["hello", "b6fc4c620b67d95f953a5c1c1230aaab5db5a1b0"],
    // Git counts UTF-8 bytes, not characters: `printf 'čaš' | git hash-object --stdin`.
    ["čaš", "3d853798dbd627e097b578daabf7ca4428d71a52"],
  ])("hash of %j", (text, hash) => {
    expect(contentHash(text)).toBe(hash);
  });

  it("does not carry bytes of a longer text into a shorter one", () => {
    contentHash("x".repeat(100_000));
    expect(contentHash("hello")).toBe("b6fc4c620b67d95f953a5c1c1230aaab5db5a1b0");
  });
});
