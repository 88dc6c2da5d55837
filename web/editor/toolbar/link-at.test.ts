import { describe, expect, it } from "vitest";
import { linkAt } from "./link-at";

describe("linkAt", () => {
  // `|` marks the selection's ends in the line (one mark: a caret).
  it.each([
    ["see [Pl|an](https://a.example) now", { from: 4, to: 29, label: "Plan", address: "https://a.example" }],
    ["see |[Plan](https://a.example)| now", { from: 4, to: 29, label: "Plan", address: "https://a.example" }],
    ["[a \\[b\\]](#/notes/x|)", { from: 0, to: 20, label: "a [b]", address: "#/notes/x" }],
    ['[t](https://b.example "Ti|tle")', { from: 0, to: 30, label: "t", address: "https://b.example" }],
    ["![ph|oto](https://c.example/p.png)", { from: 1, to: 33, label: "photo", address: "https://c.example/p.png" }],
    ["[one](https://1.example) [tw|o](https://2.example)", { from: 25, to: 49, label: "two", address: "https://2.example" }],
  ])("%s is inside a link", (marked, expected) => {
    const [line, from, to] = unmark(marked);
    expect(linkAt(line, from, to)).toEqual(expected);
  });

  it.each([
    ["plain |words| only"],
    ["[one](https://1.example) a|nd [two](https://2.example)"],
    ["[on|e](https://1.example) and [tw|o](https://2.example)"],
    ["see [[Gar|den]] here"],
    ["[text](has space|)"],
  ])("%s is not", (marked) => {
    const [line, from, to] = unmark(marked);
    expect(linkAt(line, from, to)).toBeNull();
  });
});

function unmark(marked: string): [string, number, number] {
  const first = marked.indexOf("|");
  const last = marked.lastIndexOf("|");
  const line = marked.replaceAll("|", "");
  return first === last ? [line, first, first] : [line, first, last - 1];
}
