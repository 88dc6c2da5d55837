// Random bodies made of syntax fragments, from a fixed seed: whatever the text, the parser and
// its helpers finish, and what they report points back into the text exactly.
import { describe, expect, it } from "vitest";
import { parseBlocks, parseMarkdown } from "./block-parser";
import { embedText, findEmbeds } from "./embeds";
import { parseInline } from "./inline-parser";
import { extractLinkTokens } from "./link-tokens";
import { plainPreview, toggleTaskLine } from "./text-helpers";
import type { Block } from "./tree";

const FRAGMENTS = [
  "#", "# ", "## ", "*", "**", "_", "__", "~", "~~", "`", "``", "```", "~~~", "!", "[", "]", "(", ")", "[[", "]]",
  "|", ">", "> ", "-", "- ", "* ", "+ ", "1. ", "2) ", ":", "@", "/", ".", "&", "\\", " ", "  ", "    ", "\t",
  "\n", "\n", "\n", "\n\n", "\r\n", "\r", "a", "b1", "x_y", "word", "12/24", "3/2025", "h", "http://", "https://e.org/x",
  "[ ] ", "[x] ", "[!NOTE] ", "![[zelno-attachment:", "zelno-attachment:", "a1]]", "---", "|-|", ":-:", "--|--",
  "é", "😀", "#tag", "@ana", "(url)", '"t"', "javascript:", "mailto:a@b",
  // Whole-line pieces, so that tasks, embeds and deep nesting come up often.
  "\n- [ ] ", "\n  - [x] ", "\n1. [X] ", "\n> - [ ] ", "\n![[zelno-attachment:a1]]\n", "\n![[zelno-attachment:b-2]]",
  "\n> > > > > ", "\n  ", "\n    - ", "\n```\n", "\n|a|b|\n|-|-|\n",
];

/** A small seeded generator (mulberry32), so every run sees the same bodies. */
function random(seed: number): () => number {
  let a = seed;
  return () => {
    a = (a + 0x6d2b79f5) | 0;
    let t = Math.imul(a ^ (a >>> 15), 1 | a);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

function bodies(count: number, seed: number): string[] {
  const next = random(seed);
  return Array.from({ length: count }, () => {
    const parts: string[] = [];
    const length = Math.floor(next() * 160);
    for (let k = 0; k < length; k++) parts.push(FRAGMENTS[Math.floor(next() * FRAGMENTS.length)]!);
    return parts.join("");
  });
}

interface Numbered {
  kind: "heading" | "item" | "embed";
  line: number;
  checked?: boolean | null;
  id?: string;
}

function numbered(blocks: readonly Block[], out: Numbered[] = []): Numbered[] {
  for (const b of blocks) {
    if (b.t === "heading") out.push({ kind: "heading", line: b.line });
    if (b.t === "embed") out.push({ kind: "embed", line: b.line, id: b.id });
    if (b.t === "quote" || b.t === "callout") numbered(b.c, out);
    if (b.t === "list") {
      for (const item of b.items) {
        out.push({ kind: "item", line: item.line, checked: item.checked });
        numbered(item.children, out);
      }
    }
  }
  return out;
}

const ITEM_LINE = /^(?:[ \t]*>)*[ \t]*(?:[-*+]|\d{1,9}[.)])[ \t]/;

describe("random bodies of syntax characters", () => {
  const cases = bodies(2500, 20260314);

  it("parse without a fault, with every line number pointing at its construct", () => {
    for (const body of cases) {
      const lines = body.replace(/\r\n?/g, "\n").split("\n");
      const blocks = parseBlocks(body);
      for (const { kind, line, id } of numbered(blocks)) {
        const source = lines[line];
        expect(source, `${kind} line ${line} of ${JSON.stringify(body)}`).toBeDefined();
        if (kind === "heading") expect(source).toContain("#");
        if (kind === "item") expect(source).toMatch(ITEM_LINE);
        if (kind === "embed") expect(source).toBe(embedText(id!));
      }
      for (const line of lines) parseInline(line);
    }
  });

  it("give link tokens whose offsets hold exactly their source, in order", () => {
    for (const body of cases) {
      let end = 0;
      for (const token of extractLinkTokens(body)) {
        expect(body.slice(token.start, token.end), JSON.stringify(body)).toBe(token.raw);
        expect(token.start).toBeGreaterThanOrEqual(end);
        if (token.kind === "wikilink") expect(token.target).not.toMatch(/^zelno-attachment:/i);
        end = token.end;
      }
    }
  });

  it("find the same embed lines the parser makes blocks of", () => {
    for (const body of cases) {
      const embeds = findEmbeds(body);
      for (const embed of embeds) expect(body.slice(embed.start, embed.end)).toBe(embedText(embed.id));
      const blocks = numbered(parseMarkdown(body)).filter((n) => n.kind === "embed");
      expect(embeds.map((e) => e.id), JSON.stringify(body)).toEqual(blocks.map((b) => b.id));
    }
  });

  it("tick exactly the task whose line is given", () => {
    for (const body of cases) {
      const tasks = numbered(parseMarkdown(body)).filter((n) => n.kind === "item");
      for (const task of tasks.filter((t) => t.checked !== null)) {
        const after = numbered(parseMarkdown(toggleTaskLine(body, task.line))).filter((n) => n.kind === "item");
        const expected = tasks.map((t) => (t === task ? { ...t, checked: !t.checked } : t));
        expect(after, `line ${task.line} of ${JSON.stringify(body)}`).toEqual(expected);
      }
    }
  });

  it("preview within the limit", () => {
    for (const body of cases) expect(plainPreview(body, 50).length).toBeLessThanOrEqual(50);
  });
});
