import { describe, expect, it } from "vitest";
import { listLocation } from "./list-location";

const rows = [
  { id: "a", top: 0, bottom: 30 },
  { id: "b", top: 30, bottom: 60 },
  { id: "c", top: 60, bottom: 100 },
];

describe("listLocation", () => {
  it.each([
    ["above the first row", -20, { before: "a" }],
    ["upper half of the first row", 14, { before: "a" }],
    ["on the first row's middle", 15, { before: "b", after: "a" }],
    ["lower half of the second row", 50, { before: "c", after: "b" }],
    ["upper half of the last row", 79, { before: "c", after: "b" }],
    ["lower half of the last row", 81, { after: "c" }],
    ["below the list", 500, { after: "c" }],
  ])("%s", (_case, y, neighbours) => {
    expect(listLocation(rows, y, "k")).toEqual({ key: "k", ...neighbours });
  });

  it("an empty list gives the key alone", () => {
    expect(listLocation([], 10, "later")).toEqual({ key: "later" });
  });
});
