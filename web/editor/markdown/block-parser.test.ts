import { afterEach, describe, expect, it, vi } from "vitest";
import { parseMarkdown } from "./block-parser";
import type { Block, Inline } from "./tree";

const text = (v: string): Inline => ({ t: "text", v });
const p = (...c: Inline[]): Block => ({ t: "p", c });

/** A compact outline of a block list: block types, with a list's items and a heading's text. */
function outline(blocks: readonly Block[]): unknown[] {
  return blocks.map((b) => {
    switch (b.t) {
      case "heading":
        return `h${b.level}:${plain(b.c)}`;
      case "p":
        return `p:${plain(b.c)}`;
      case "list":
        return { [b.ordered ? `ol${b.start}` : "ul"]: b.items.map((item) => (item.children.length ? [plain(item.c), outline(item.children)] : plain(item.c))) };
      case "quote":
        return { quote: outline(b.c) };
      case "callout":
        return { [`callout:${b.kind}:${plain(b.title)}`]: outline(b.c) };
      case "code":
        return `code:${b.lang}:${b.v}`;
      case "table":
        return `table:${b.head.length}x${b.rows.length}`;
      case "embed":
        return `embed:${b.id}`;
      default:
        return b.t;
    }
  });
}

function plain(nodes: readonly Inline[]): string {
  return nodes.map((n) => (n.t === "text" || n.t === "code" ? n.v : n.t === "br" ? "⏎" : n.t === "tag" ? `#${n.tag}` : "c" in n ? plain(n.c) : `<${n.t}>`)).join("");
}

describe("block rules, each told from its neighbour", () => {
  it.each<[string, string, unknown[]]>([
    ["a #tag line is a paragraph", "#tag and more", ["p:#tag and more"]],
    ["# and a space is a heading", "# Title", ["h1:Title"]],
    ["seven # are text", "####### Seven", ["p:####### Seven"]],
    ["a tab may follow the #", "##\tTabbed", ["h2:Tabbed"]],
    ["a closing run after a space goes", "## Title ##  ", ["h2:Title"]],
    ["a closing run stuck to the text stays", "# C#", ["h1:C#"]],
    ["a heading of only #", "# ###", ["h1:"]],
    ["four spaces of indent are not a heading", "    # Title", ["p:# Title"]],
    ["three of - make a break", "---", ["hr"]],
    ["spaced * make a break", " * * *", ["hr"]],
    ["two of - are text", "--", ["p:--"]],
    ["a break mixing characters is text", "-*-", ["p:-*-"]],
    ["a fence keeps its text raw", "```js\n# not a heading\n*x*\n```", ["code:js:# not a heading\n*x*"]],
    ["a tilde fence with words after the info", "~~~ python extra\nx\n~~~", ["code:python:x"]],
    ["a shorter run does not close", "````\na\n```\nb\n````", ["code::a\n```\nb"]],
    ["a run with text after it does not close", "```\na\n```js\n```", ["code::a\n```js"]],
    ["an unclosed fence runs to the end", "```\na\n\nb", ["code::a\n\nb"]],
    ["two backticks are no fence", "``\na", ["p:`` a"]],
    ["consecutive > lines make one quote", "> a\n> b", [{ quote: ["p:a b"] }]],
    ["a quote has no lazy continuation", "> a\nb", [{ quote: ["p:a"] }, "p:b"]],
    ["a quote nests", "> > inner", [{ quote: [{ quote: ["p:inner"] }] }]],
    ["[!KIND] opens a callout", "> [!tip]+ Try *this*\n> body", [{ "callout:TIP:Try this": ["p:body"] }]],
    ["a callout without title", "> [!NOTE]", [{ "callout:NOTE:": [] }]],
    ["a kind over 20 letters is a quote", `> [!${"A".repeat(21)}]`, [{ quote: [`p:[!${"A".repeat(21)}]`] }]],
    ["a bullet list", "- a\n- b", [{ ul: ["a", "b"] }]],
    ["changing bullets keeps the list", "- a\n* b\n+ c", [{ ul: ["a", "b", "c"] }]],
    ["switching to numbers starts another list", "- a\n1. b", [{ ul: ["a"] }, { ol1: ["b"] }]],
    ["a numbered list keeps its first number", "3) c\n4) d", [{ ol3: ["c", "d"] }]],
    ["ten digits are no marker", "1234567890. x", ["p:1234567890. x"]],
    ["a marker needs whitespace after it", "-a", ["p:-a"]],
    ["one blank line between items keeps the list", "- a\n\n- b", [{ ul: ["a", "b"] }]],
    ["two blank lines end it", "- a\n\n\n- b", [{ ul: ["a"] }, { ul: ["b"] }]],
    ["a blank then an indented line ends it", "- a\n\n  b", [{ ul: ["a"] }, "p:b"]],
    ["an unindented line is lazy continuation", "- a\nb", [{ ul: ["a b"] }]],
    ["an indented line is a child", "- a\n  b", [{ ul: [["a", ["p:b"]]] }]],
    ["a deeper list line is a child list", "- a\n  - b\n- c", [{ ul: [["a", [{ ul: ["b"] }]], "c"] }]],
    ["a shallower list line ends the child list", "- a\n    - b\n  - c", [{ ul: [["a", [{ ul: ["b"] }, { ul: ["c"] }]]] }]],
    ["a break after a list item is lazy text", "- a\n---", [{ ul: ["a ---"] }]],
    ["a paragraph runs to a blank line", "a\nb\n\nc", ["p:a b", "p:c"]],
    ["two trailing spaces make a hard break", "a  \nb", ["p:a⏎b"]],
    ["a heading ends a paragraph", "a\n# h", ["p:a", "h1:h"]],
    ["a fence ends a paragraph", "a\n```\nx\n```", ["p:a", "code::x"]],
    ["a quote ends a paragraph", "a\n> q", ["p:a", { quote: ["p:q"] }]],
    ["a list item ends a paragraph", "a\n- b", ["p:a", { ul: ["b"] }]],
    ["a break does not end a paragraph", "a\n***", ["p:a ***"]],
    ["a table does not end a paragraph", "a\nb | c\n--|--", ["p:a b | c --|--"]],
    ["an indented list line does not end a paragraph", "a\n    - b", ["p:a - b"]],
  ])("%s", (_, source, expected) => {
    expect(outline(parseMarkdown(source))).toEqual(expected);
  });
});

describe("lists", () => {
  it.each<[string, string, boolean | null, string]>([
    ["an open box with text", "- [ ] buy milk", false, "buy milk"],
    ["a ticked box", "- [x] done", true, "done"],
    ["an upper-case tick", "1. [X] done", true, "done"],
    ["a box with nothing after it is text", "- [ ]", null, "[ ]"],
    ["a box and a trailing space is an empty task", "- [ ] ", false, ""],
    ["a box stuck to text is text", "- [ ]x", null, "[ ]x"],
  ])("%s", (_, source, checked, itemText) => {
    const [list] = parseMarkdown(source);
    expect(list).toMatchObject({ t: "list", items: [{ checked, c: itemText ? [text(itemText)] : [] }] });
  });

  it("numbers items by their line in the whole body, through quotes and children", () => {
    const blocks = parseMarkdown("intro\n\n- a\n  - b\n    lazy\n  - c\n\n- d\n\n> - e\n>   - f");
    const lines: [string, number][] = [];
    const walk = (list: readonly Block[]) => {
      for (const b of list) {
        if (b.t === "list") {
          for (const item of b.items) {
            lines.push([plain(item.c), item.line]);
            walk(item.children);
          }
        }
        if (b.t === "quote" || b.t === "callout") walk(b.c);
      }
    };
    walk(blocks);
    expect(lines).toEqual([["a", 2], ["b", 3], ["c", 5], ["d", 7], ["e", 9], ["f", 10]]);
  });

  it("strips the item's indentation and two more from child lines", () => {
    expect(outline(parseMarkdown("  - a\n    ```\n    code\n    ```"))).toEqual([{ ul: [["a", ["code::code"]]] }]);
  });

  it("drops children past eight levels", () => {
    const source = Array.from({ length: 11 }, (_, k) => `${"  ".repeat(k)}- l${k}`).join("\n");
    let depth = 0;
    for (let list = parseMarkdown(source)[0]; list?.t === "list"; list = list.items[0]!.children[0]) depth++;
    expect(depth).toBe(9);
  });
});

describe("tables", () => {
  it("aligns columns and pads or cuts rows to the header's width", () => {
    const [table] = parseMarkdown("| a | b | c |\n|:--|--:|:-:|\n| 1 | 2 |\n| 1 | 2 | 3 | 4 |\nafter");
    expect(table).toEqual({
      t: "table",
      align: ["left", "right", "center"],
      head: [[text("a")], [text("b")], [text("c")]],
      rows: [
        [[text("1")], [text("2")], []],
        [[text("1")], [text("2")], [text("3")]],
      ],
    });
  });

  it("reads an escaped pipe as text and gives null where the delimiter row is short", () => {
    const [table] = parseMarkdown("a \\| b | c | d\n---|:-\nx\\|y | z \\|");
    expect(table).toMatchObject({ align: [null, "left", null], head: [[text("a | b")], [text("c")], [text("d")]], rows: [[[text("x|y")], [text("z |")], []]] });
  });

  it.each([
    ["a delimiter row without -", "a | b\n:|:"],
    ["a delimiter cell with other text", "a | b\n--|-x"],
    ["a delimiter row with an empty cell", "a | b | c\n--||--"],
  ])("%s makes no table", (_, source) => {
    expect(parseMarkdown(source).map((b) => b.t)).toEqual(["p"]);
  });

  it("ends at a blank line or a line without a pipe", () => {
    expect(outline(parseMarkdown("a|b\n-|-\n1|2\nplain\n\nc|d\n-|-\n1|2\n\n3|4"))).toEqual(["table:2x1", "p:plain", "table:2x1", "p:3|4"]);
  });

  it("ends a table at a row that would pad the body past 250,000 cells", () => {
    const wide = `${"|".repeat(100_002)}\n-\n`;
    const blocks = parseMarkdown(`${wide}${"|\n".repeat(3)}\n${wide}${"| a | b |\n".repeat(3)}`);
    expect(blocks.map((b) => (b.t === "table" ? `table:${b.head.length}x${b.rows.length}` : b.t))).toEqual(["table:100001x2", "p", "table:100001x0", "p"]);
  });
});

describe("quotes nested deep", () => {
  it("hold one paragraph of plain text at the ninth level", () => {
    let blocks = parseMarkdown(`${"> ".repeat(9)}*deep* [!NOTE]\n${"> ".repeat(9)}two`);
    for (let level = 1; level < 9; level++) {
      expect(blocks).toMatchObject([{ t: "quote" }]);
      blocks = (blocks[0] as { c: Block[] }).c;
    }
    expect(blocks).toEqual([{ t: "quote", c: [p(text("*deep* [!NOTE] two"))] }]);
  });

  it("read [!KIND] as text once callouts can nest no deeper", () => {
    let blocks = parseMarkdown(`${"> ".repeat(8)}> [!NOTE] x`);
    for (let level = 0; level < 8; level++) blocks = (blocks[0] as { c: Block[] }).c;
    expect(blocks[0]).toEqual({ t: "quote", c: [p(text("[!NOTE] x"))] });
  });
});

describe("headings", () => {
  const ids = (source: string) =>
    parseMarkdown(source).flatMap(function collect(b: Block): string[] {
      if (b.t === "heading") return [b.id];
      if (b.t === "quote" || b.t === "callout") return b.c.flatMap(collect);
      if (b.t === "list") return b.items.flatMap((item) => item.children.flatMap(collect));
      return [];
    });

  it.each([
    ["repeated text gets -2, -3", "# Plan\n## Plan\n### Plan", ["h-plan", "h-plan-2", "h-plan-3"]],
    ["an id already given takes the first free suffix", "# Plan\n# Plan\n# Plan 2", ["h-plan", "h-plan-2", "h-plan-2-2"]],
    ["a suffix skips ids taken by other headings", "# Plan 2\n# Plan\n# Plan", ["h-plan-2", "h-plan", "h-plan-3"]],
    ["only punctuation gives a section", "# ?!", ["h-section"]],
    ["markup characters separate words", "# **Big** `plan`", ["h-big-plan"]],
    ["folded letters as in titles", "# Đakovo", ["h-dakovo"]],
    ["nested headings share the counter", "# Plan\n> # Plan\n- x\n  # Plan", ["h-plan", "h-plan-2", "h-plan-3"]],
  ])("%s", (_, source, expected) => {
    expect(ids(source)).toEqual(expected);
  });

  it("carry their 0-based line in the whole body, inside quotes too", () => {
    const blocks = parseMarkdown("# One\n\ntext\n> ## Two\n\n```\n# not\n```\n### Three");
    expect(blocks.filter((b) => b.t === "heading").map((b) => b.line)).toEqual([0, 8]);
    expect((blocks[2] as { c: Block[] }).c[0]).toMatchObject({ t: "heading", line: 3 });
  });
});

describe("a heading, fence or quote right after a list item", () => {
  it.each<[string, string, unknown[]]>([
    ["a heading ends the list", "- a\n# Next", [{ ul: ["a"] }, "h1:Next"]],
    ["a fence ends the list", "- a\n```\ncode\n```", [{ ul: ["a"] }, "code::code"]],
    ["a quote ends the list", "- a\n> q", [{ ul: ["a"] }, { quote: ["p:q"] }]],
    ["after lazy text too", "- a\nlazy\n# Next", [{ ul: ["a lazy"] }, "h1:Next"]],
    ["an indented one is a child", "- a\n  # Sub", [{ ul: [["a", ["h1:Sub"]]] }]],
  ])("%s", (_, source, expected) => {
    expect(outline(parseMarkdown(source))).toEqual(expected);
  });
});

describe("attachment embed lines", () => {
  const EMBED = "![[zelno-attachment:att_1:x-2]]";

  it.each<[string, string, unknown[]]>([
    ["a line alone is an embed block", EMBED, ["embed:att_1:x-2"]],
    ["it ends a paragraph", `text\n${EMBED}\nmore`, ["p:text", "embed:att_1:x-2", "p:more"]],
    ["it ends lazy list continuation", `- item\n${EMBED}`, [{ ul: ["item"] }, "embed:att_1:x-2"]],
    ["it ends a table", `a|b\n-|-\n1|2\n${EMBED}`, ["table:2x1", "embed:att_1:x-2"]],
    ["inside a fence it is code", `\`\`\`\n${EMBED}\n\`\`\``, [`code::${EMBED}`]],
    ["inside a quote it is text", `> ${EMBED}`, [{ quote: [`p:${EMBED}`] }]],
    ["indented under an item it is text", `- item\n  ${EMBED}`, [{ ul: [["item", [`p:${EMBED}`]]] }]],
    ["with text after it on the line it is text", `${EMBED} x`, [`p:${EMBED} x`]],
    ["an id of 101 characters is text", `![[zelno-attachment:${"a".repeat(101)}]]`, [`p:![[zelno-attachment:${"a".repeat(101)}]]`]],
    ["an id with other characters is text", "![[zelno-attachment:a/b]]", ["p:![[zelno-attachment:a/b]]"]],
  ])("%s", (_, source, expected) => {
    expect(outline(parseMarkdown(source))).toEqual(expected);
  });

  it("carries its line", () => {
    expect(parseMarkdown(`a\n\n${EMBED}`)[1]).toEqual({ t: "embed", id: "att_1:x-2", line: 2 });
  });
});

describe("input", () => {
  it.each([
    ["CRLF", "a\r\nb\r\n\r\n- c"],
    ["lone CR", "a\rb\r\r- c"],
  ])("reads %s line ends as LF", (_, source) => {
    expect(parseMarkdown(source)).toEqual(parseMarkdown("a\nb\n\n- c"));
  });

  it("treats anything but a string as empty", () => {
    expect(parseMarkdown(42 as unknown as string)).toEqual([]);
    expect(parseMarkdown(null as unknown as string)).toEqual([]);
  });

  it("parses the first 1,048,576 characters of a longer body and says it was cut", () => {
    const blocks = parseMarkdown(`${"a".repeat(1_048_570)} bcdefghij\n\n# after`);
    expect(blocks).toEqual([p(text(`${"a".repeat(1_048_570)} bcdef`)), p(text("… (page cut at 1 MB)"))]);
  });

  it("gives a 2,000,000-character body its first 1,048,576 characters and the cut note", () => {
    const blocks = parseMarkdown("word ".repeat(400_000));
    expect(blocks).toHaveLength(2);
    expect(blocks[0]).toEqual(p(text(`${"word ".repeat(209_715)}w`.trim())));
    expect(blocks[1]).toEqual(p(text("… (page cut at 1 MB)")));
  });
});

describe("a fault inside the parser", () => {
  afterEach(() => {
    vi.doUnmock("./inline-parser");
    vi.resetModules();
  });

  it("gives one paragraph of the first 10,000 characters", async () => {
    vi.resetModules();
    vi.doMock("./inline-parser", () => ({
      parseInline: () => {
        throw new Error("broken");
      },
    }));
    const { parseMarkdown: faulty } = await import("./block-parser");
    const source = `# Title\n${"x".repeat(20_000)}`;
    expect(faulty(source)).toEqual([p(text(source.slice(0, 10_000)))]);
  });
});
