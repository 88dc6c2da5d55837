import { describe, expect, it } from "vitest";
import { readPinned } from "./pinned";

describe("readPinned", () => {
  it.each<[string, unknown, string[]]>([
    ["nothing stored", undefined, []],
    ["not a list", "note:a", []],
    ["an object", { 0: "note:a" }, []],
    ["valid ids in stored order", ["note:b", "note:a", "item:c"], ["note:b", "note:a", "item:c"]],
    ["repeats keep the first place", ["note:a", "note:b", "note:a", "note:b"], ["note:a", "note:b"]],
    [
      "wrong shapes dropped, the rest kept in order",
      ["note:a", 7, null, ["note:x"], "Note:b", "note:", ":c", "note: c", "note:c d", "no colon", "note:d"],
      ["note:a", "note:d"],
    ],
    ["200 characters after the kind", [`note:${"x".repeat(200)}`], [`note:${"x".repeat(200)}`]],
    ["201 characters after the kind", [`note:${"x".repeat(201)}`], []],
    ["non-ASCII characters counted once each", [`note:${"č".repeat(200)}`], [`note:${"č".repeat(200)}`]],
  ])("%s", (_, value, expected) => {
    expect(readPinned(value)).toEqual(expected);
  });
});
