import { describe, expect, it } from "vitest";
import type { FormatId } from "./format-commands";
import { formatText } from "./format-text";

// « and » mark the selection: "a «word» b"; a lone « is the caret.
function parse(marked: string): { text: string; sel: { from: number; to: number } } {
  const from = marked.indexOf("«");
  const close = marked.indexOf("»");
  const to = close < 0 ? from : close - 1;
  return { text: marked.replace("«", "").replace("»", ""), sel: { from, to } };
}

function mark(text: string, sel: { from: number; to: number }): string {
  if (sel.from === sel.to) return `${text.slice(0, sel.from)}«${text.slice(sel.from)}`;
  return `${text.slice(0, sel.from)}«${text.slice(sel.from, sel.to)}»${text.slice(sel.to)}`;
}

function run(marked: string, id: Exclude<FormatId, "link">): string {
  const { text, sel } = parse(marked);
  const result = formatText(text, sel, id);
  return mark(result.text, result.selection);
}

describe("formatText: wrappers", () => {
  it.each<[string, Exclude<FormatId, "link">, string, string]>([
    ["wraps a word and keeps it selected", "bold", "a «word» b", "a **«word»** b"],
    ["takes wrappers standing around the selection off", "bold", "a **«word»** b", "a «word» b"],
    ["takes wrappers inside the selection off", "bold", "a «**word**» b", "a «word» b"],
    ["a selection of the wrapper alone is wrapped", "bold", "«**»", "**«**»**"],
    ["a caret gets an empty pair to type in", "bold", "a «b", "a **«**b"],
    ["italic wraps", "italic", "«x»", "*«x»*"],
    ["italic unwraps", "italic", "*«x»*", "«x»"],
    ["italic on bold text adds emphasis", "italic", "**«x»**", "***«x»***"],
    ["italic on a selected bold word adds emphasis", "italic", "«**x**»", "*«**x**»*"],
    ["italic off bold italic leaves bold", "italic", "***«x»***", "**«x»**"],
    ["bold off bold italic leaves italic", "bold", "***«x»***", "*«x»*"],
    ["strike toggles tildes", "strike", "«gone»", "~~«gone»~~"],
    ["strike off", "strike", "~~«gone»~~", "«gone»"],
  ])("%s", (_name, id, before, after) => {
    expect(run(before, id)).toBe(after);
  });

  it("bold on, then bold again, gives the word back selected", () => {
    const once = formatText("word", { from: 4, to: 0 }, "bold");
    expect(once).toEqual({ text: "**word**", selection: { from: 2, to: 6 } });
    expect(formatText(once.text, once.selection, "bold")).toEqual({ text: "word", selection: { from: 0, to: 4 } });
  });
});

describe("formatText: inline code", () => {
  it.each([
    ["one backtick around plain text", "«a b»", "`«a b»`"],
    ["two backticks in a row inside need three", "«a``b»", "```«a``b»```"],
    ["text starting with a backtick gets a space inside", "«`x»", "`` «`x» ``"],
    ["a caret gets an empty span", "«", "`«`"],
  ])("%s", (_name, before, after) => {
    expect(run(before, "inline-code")).toBe(after);
  });
});

describe("formatText: line toggles", () => {
  it.each<[string, Exclude<FormatId, "link">, string, string]>([
    ["heading 2 on lines, one already level 2, makes them all level 2", "h2", "«a\n## x\n\nc»", "«## a\n## x\n\n## c»"],
    ["heading 2 again takes the marks off every line", "h2", "«## a\n## x\n\n## c»", "«a\nx\n\nc»"],
    ["a heading of another level is replaced", "h1", "«### a»", "«# a»"],
    ["plain paragraph takes any heading off", "text", "«# a\n### b\nc»", "«a\nb\nc»"],
    ["a caret touches its line only; the changed line is selected", "h3", "x\nab«cd\ny", "x\n«### abcd»\ny"],
    ["numbered counts non-blank lines", "numbered", "«a\n\nb»", "«1. a\n\n2. b»"],
    ["bullet replaces numbers and keeps indentation", "bullet", "«  1. a\n  2) b»", "«  - a\n  - b»"],
    ["bullet off", "bullet", "«- a\n* b»", "«a\nb»"],
    ["a checklist is no bullet: bullet replaces the box", "bullet", "«- [x] a»", "«- a»"],
    ["checklist on bullets", "checklist", "«- a\nb»", "«- [ ] a\n- [ ] b»"],
    ["checklist off", "checklist", "«- [ ] a\n- [X] b»", "«a\nb»"],
    ["quote on and off", "quote", "«a\n>b»", "«> a\n> b»"],
    ["quote off with or without space", "quote", "«> a\n>b»", "«a\nb»"],
    ["a selection ending after a line break leaves the next line", "h1", "«a\n»b", "«# a»\nb"],
    ["a selection of a line break alone touches one line", "bullet", "a«\n»b", "«- a»\nb"],
    ["a caret on an empty line gets the mark", "bullet", "a\n«\nb", "a\n- «\nb"],
    ["a caret on an empty line gets a heading", "h2", "«", "## «"],
    ["plain paragraph on an empty line does nothing", "text", "«", "«"],
  ])("%s", (_name, id, before, after) => {
    expect(run(before, id)).toBe(after);
  });
});

describe("formatText: blocks", () => {
  it.each<[string, Exclude<FormatId, "link">, string, string]>([
    ["code block wraps the whole lines and selects the block", "code-block", "x\na«b\nc»d\ny", "x\n«```\nab\ncd\n```»\ny"],
    ["code block fences outgrow backtick runs inside", "code-block", "«a ```` b»", "«`````\na ```` b\n`````»"],
    ["code block on a caret keeps the caret in the code", "code-block", "ab«", "```\nab«\n```"],
    ["divider after the selected lines", "divider", "a«b\nc", "ab\n\n---«\nc"],
    ["table from a line, the cell selected", "table", "x\n«a|b»\ny", "x\n| Column 1 | Column 2 |\n| --- | --- |\n| «a\\|b» |  |\ny"],
    ["table keeps the lines' text in one cell", "table", "«one\ntwo»", "| Column 1 | Column 2 |\n| --- | --- |\n| «one two» |  |"],
    ["table on an empty line", "table", "«", "| Column 1 | Column 2 |\n| --- | --- |\n| « |  |"],
    ["clear unwraps one whole fenced block", "clear", "«```js\na **b**\n```»", "«a **b**»"],
    ["clear flattens lines and drops block marks", "clear", "«## **Big** [[Plan|the plan]]\n- [x] `code` and [site](https://e.org)\n\n> *q*»", "«Big the plan\ncode and site\n\nq»"],
    ["clear keeps escaped markers as text", "clear", "«\\*not\\* em»", "«*not* em»"],
    ["clear on a part of a fenced block flattens its lines", "clear", "```\n«a»\n```", "```\n«a»\n```"],
  ])("%s", (_name, id, before, after) => {
    expect(run(before, id)).toBe(after);
  });
});
