import { describe, expect, it } from "vitest";
import { readPath, relationField, writePath } from "./relation-fields";

describe("relation fields", () => {
  it.each([
    ["person", "org", "person.org"],
    ["person", "person.org", "person.org"],
    ["item", "people", "item.people"],
    ["item", "links.people", "item.people"],
    ["topic", "sources", "topic.sources"],
    ["bill", "shares.person", undefined],
    ["person", "client", undefined],
    ["person", 3, undefined],
  ])("%s names %j as %s", (type, rel, key) => {
    expect(relationField(type, rel)?.key).toBe(key);
  });

  it.each([
    ["sets a top member", { org: "org:a" }, "org", "org:b", { org: "org:b" }],
    ["sets a nested member beside the others", { links: { project: "project:p" } }, "links.people", ["person:a"], { links: { project: "project:p", people: ["person:a"] } }],
    ["starts a missing object", {}, "links.place", "place:h", { links: { place: "place:h" } }],
    ["removes a nested member", { links: { project: "project:p", place: "place:h" } }, "links.place", undefined, { links: { project: "project:p" } }],
    ["removes an object left empty", { links: { place: "place:h" } }, "links.place", undefined, { links: undefined }],
  ])("writes a path: %s", (_name, rec, path, value, patch) => {
    expect(writePath(rec, path, value)).toEqual(patch);
    if (value !== undefined) expect(readPath({ ...rec, ...patch }, path)).toEqual(value);
  });
});
