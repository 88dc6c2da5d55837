import { describe, expect, it } from "vitest";
import { LINK_ADDRESS_MESSAGE, linkMarkdown, pastedLink } from "./link-markdown";

describe("linkMarkdown", () => {
  it.each([
    ["a plain link", "site", "https://e.org/a", "[site](https://e.org/a)"],
    ["blanks around the address go", "site", "  https://e.org  ", "[site](https://e.org)"],
    ["whitespace, angle brackets and parentheses are encoded", "x", "https://e.org/a b\t<c>(d)", "[x](https://e.org/a%20b%09%3Cc%3E%28d%29)"],
    ["brackets and backslashes in the label are escaped", "a [b] \\c", "mailto:a@b.c", "[a \\[b\\] \\\\c](mailto:a@b.c)"],
    ["a label on two lines becomes one line", "a\nb", "#/notes/x", "[a b](#/notes/x)"],
    ["a blank label shows the address", " ", "http://e.org", "[http://e.org](http://e.org)"],
  ])("%s", (_name, label, address, text) => {
    expect(linkMarkdown(label, address)).toEqual({ text });
  });

  it.each([
    ["a scheme links may not use", "javascript:alert(1)"],
    ["an address without scheme", "e.org"],
    ["a line break inside", "https://e.org/a\nb"],
    ["nothing", ""],
  ])("refuses %s", (_name, address) => {
    expect(linkMarkdown("x", address)).toEqual({ error: LINK_ADDRESS_MESSAGE });
  });
});

describe("pastedLink", () => {
  it.each<[string, string, string, string | null]>([
    ["an https address over a word", "word", "https://e.org/a", "[word](https://e.org/a)"],
    ["a www address gets https", "word", "www.e.org", "[word](https://www.e.org)"],
    ["a mailto address", "Ana", "mailto:ana@e.org", "[Ana](mailto:ana@e.org)"],
    ["a copied address with a line break after it", "w", "https://e.org\n", "[w](https://e.org)"],
    ["parentheses in the address are encoded, brackets in the label escaped", "[w]", "https://e.org/a_(b)", "[\\[w\\]](https://e.org/a_%28b%29)"],
    ["text that starts with an address stays text", "w", "https://e.org and more", null],
    ["two lines stay text", "w", "https://e.org\nhttps://f.org", null],
    ["a scheme alone stays text", "w", "https://", null],
    ["an xmpp address stays text: links do not open it", "w", "xmpp:ana@e.org", null],
    ["other text stays text", "w", "hello", null],
    ["nothing selected: the paste stays text", "", "https://e.org", null],
    ["a selection over lines: the paste stays text", "a\nb", "https://e.org", null],
  ])("%s", (_name, selected, pasted, link) => {
    expect(pastedLink(selected, pasted)).toBe(link);
  });
});
