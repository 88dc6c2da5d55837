import { describe, expect, it } from "vitest";
import { suggestionQuery } from "./suggestion-query";

describe("suggestionQuery", () => {
  it.each([
    ["`[[` after a word", "see [[Bud", { kind: "[[", query: "Bud", from: 4 }],
    ["`[[` right away", "[[", { kind: "[[", query: "", from: 0 }],
    ["the last `[[` counts", "[[a]] and [[b c", { kind: "[[", query: "b c", from: 10 }],
    ["an extra bracket before `[[` is not part of the query", "x[[[a", { kind: "[[", query: "a", from: 2 }],
    ["`@` at the start", "@an", { kind: "@", query: "an", from: 0 }],
    ["`@` after a blank", "hi @Ana-Marija", { kind: "@", query: "Ana-Marija", from: 3 }],
    ["`#` after a parenthesis", "(#vrt", { kind: "#", query: "vrt", from: 1 }],
    ["`#` with Unicode letters", "x #Čebelnjak2", { kind: "#", query: "Čebelnjak2", from: 2 }],
    ["`@` alone", "a @", { kind: "@", query: "", from: 2 }],
    ["`@` with 40 letters", `@${"a".repeat(40)}`, { kind: "@", query: "a".repeat(40), from: 0 }],
    ["`@` and `[[` closed before it", "[[a]] @b", { kind: "@", query: "b", from: 6 }],
  ])("%s", (_name, text, query) => {
    expect(suggestionQuery(text)).toEqual(query);
  });

  it.each([
    ["`]]` typed after `[[`", "see [[Budget]]"],
    ["a line break after `[[`", "[[a\nb"],
    ["`@` inside a word", "ana@mail"],
    ["`#` after a dot", "a.#b"],
    ["41 letters after `@`", `@${"a".repeat(41)}`],
    ["a blank after the name", "@ana "],
    ["`[[` more than 200 characters back", `[[${"a".repeat(199)}`],
    ["plain text", "hello"],
  ])("nothing for %s", (_name, text) => {
    expect(suggestionQuery(text)).toBeNull();
  });

  it("reads only what is near the caret of a long text", () => {
    const long = `${"x ".repeat(5000)}[[Plan`;
    expect(suggestionQuery(long)).toEqual({ kind: "[[", query: "Plan", from: long.length - 6 });
    expect(suggestionQuery(`${"x".repeat(300)} @ana`)).toEqual({ kind: "@", query: "ana", from: 301 });
  });
});
