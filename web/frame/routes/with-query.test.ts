import { describe, expect, it } from "vitest";
import { parseLocation } from "./parse-location";
import { withQuery, type QueryChanges } from "./with-query";

describe("withQuery", () => {
  it.each<[string, QueryChanges, string]>([
    ["#/todos", { sheet: "todo/01" }, "#/todos?sheet=todo%2F01"],
    ["#/todos?a=1", { b: "2" }, "#/todos?a=1&b=2"],
    ["#/todos?a=1&b=2", { a: "3" }, "#/todos?a=3&b=2"],
    ["#/todos?a=1&b=2", { a: null }, "#/todos?b=2"],
    ["#/todos?a=1", { a: "" }, "#/todos"],
    ["#/todos?a=1", { a: undefined, z: null }, "#/todos"],
    ["#/todos?", {}, "#/todos"],
    ["#/notes/a b", { q: "x" }, "#/notes/a b?q=x"],
    ["/notes", { q: "x" }, "#/notes?q=x"],
    ["#", { q: "x" }, "#/?q=x"],
    ["", {}, "#/"],
  ])("%s with %o", (hash, changes, expected) => {
    expect(withQuery(hash, changes)).toBe(expected);
  });

  it.each(["a&b=c", "x=y", "#/notes#top", "two  spaces ", "a+b", "100%", "?&=#", "žaba & co"])(
    "round trips %j through the query",
    (value) => {
      const hash = withQuery("#/todos?keep=1", { q: value, other: "&=#" });
      const { path, query } = parseLocation(hash, { today: "2026-03-04", phone: false });
      expect(path).toBe("/todos");
      expect([...query]).toEqual([
        ["keep", "1"],
        ["q", value],
        ["other", "&=#"],
      ]);
      expect(withQuery(hash, { q: null, other: null })).toBe("#/todos?keep=1");
    },
  );
});
