import { describe, expect, it } from "vitest";
import { parseInline } from "./inline-parser";
import { flattenInline, isNumericCell, plainPreview, toggleTaskLine } from "./text-helpers";
import type { Inline } from "./tree";

describe("flattenInline", () => {
  it("gives each node's plain text", () => {
    const nodes: Inline[] = [
      { t: "text", v: "a " },
      { t: "code", v: "b" },
      { t: "br" },
      { t: "strong", c: [{ t: "em", c: [{ t: "text", v: "c" }] }] },
      { t: "link", href: "https://e.org", external: true, c: [{ t: "del", c: [{ t: "text", v: "d" }] }] },
      { t: "wikilink", target: "Page", key: "page:page", label: "label" },
      { t: "wikilink", target: "Page", key: "page:page" },
      { t: "mention", handle: "ana", key: "person:ana" },
      { t: "tag", tag: "home", key: "tag:home" },
      { t: "invoice", no: 7, year: 2024, raw: "7/24", key: "invoice:7/2024" },
    ];
    expect(flattenInline(nodes)).toBe("a b cdlabelPage@ana#home7/24");
  });
});

describe("plainPreview", () => {
  it("reads blocks in order: headings, paragraphs, items and their children, quotes, callout titles, table rows, code", () => {
    const body = [
      "# Title",
      "Some *text* with [[Page|a link]].",
      "- one",
      "  - nested",
      "> quoted",
      "",
      "> [!NOTE] Heads up",
      "> inside",
      "",
      "| head | er |",
      "|---|---|",
      "| 1 | 2 |",
      "| 3 | 4 |",
      "",
      "```",
      "code   here",
      "```",
      "---",
      "![[zelno-attachment:abc]]",
      "end",
    ].join("\n");
    expect(plainPreview(body)).toBe("Title Some text with a link. one nested quoted Heads up inside 1 · 2 3 · 4 code here end");
  });

  it("cuts to max characters", () => {
    expect(plainPreview("one two three four", 9)).toBe("one two t");
  });

  it("stops collecting once it has more than max", () => {
    // Only the first 4000 characters are parsed, so a fence opened there hides nothing after.
    const body = `${"word ".repeat(900)}\n\n\`\`\`\n${"x".repeat(5000)}`;
    expect(plainPreview(body, 10)).toBe("word word ");
    expect(plainPreview(body).length).toBe(400);
  });

  it("parses only the first max(8 × max, 4000) characters", () => {
    const body = `${"a ".repeat(2500)}\n\n# far`;
    expect(plainPreview(body, 1000).endsWith("far")).toBe(false);
    expect(plainPreview(body, 1000).length).toBe(1000);
    expect(plainPreview(`${"a ".repeat(1000)}\n\n# near`, 10_000).endsWith("near")).toBe(true);
  });

  it("never splits a surrogate pair", () => {
    expect(plainPreview("ab😀c", 3)).toBe("ab");
  });

  it("skips embed lines", () => {
    expect(plainPreview("![[zelno-attachment:abc]]\n\ntext")).toBe("text");
  });
});

describe("isNumericCell", () => {
  it.each<[string, boolean]>([
    ["12.50", true],
    ["  € 1,200 ", true],
    ["**42**", true],
    ["7/24", true],
    ["Total", false],
    ["", false],
    [`${"x".repeat(31)}1`, true],
    [`${"x".repeat(32)}1`, false],
  ])("%j → %s", (cell, expected) => {
    expect(isNumericCell(parseInline(cell))).toBe(expected);
  });
});

describe("toggleTaskLine", () => {
  it.each<[string, string, number, string]>([
    ["ticks an open box", "- [ ] a", 0, "- [x] a"],
    ["clears an upper-case tick", "1. [X] done", 0, "1. [ ] done"],
    ["clears a tick on the given line only", "- [x] a\n  * [x] b", 1, "- [x] a\n  * [ ] b"],
    ["reads numbered markers with )", "12) [ ] a", 0, "12) [x] a"],
    ["ticks a box inside a quote or callout", "> [!NOTE]\n> - [ ] a", 1, "> [!NOTE]\n> - [x] a"],
    ["keeps CRLF", "x\r\n- [ ] a\r\n", 1, "x\r\n- [x] a\r\n"],
    ["counts a lone CR as a line end, as the parser does", "x\r- [ ] a", 1, "x\r- [x] a"],
  ])("%s", (_, body, line, expected) => {
    expect(toggleTaskLine(body, line)).toBe(expected);
  });

  it.each<[string, string, number]>([
    ["a line that is no task", "- a [ ] b", 0],
    ["a box without a marker", "[ ] a", 0],
    ["a marker without whitespace", "-[ ] a", 0],
    ["a line past the end", "- [ ] a", 1],
    ["a negative line", "- [ ] a", -1],
    ["a fractional line", "- [ ] a", 0.5],
  ])("leaves %s unchanged", (_, body, line) => {
    expect(toggleTaskLine(body, line)).toBe(body);
  });
});
