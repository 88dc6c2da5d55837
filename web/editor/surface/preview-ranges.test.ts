import { describe, expect, it } from "vitest";
import { EditorState } from "@codemirror/state";
import { ensureSyntaxTree } from "@codemirror/language";
import type { Decoration } from "@codemirror/view";
import { noteMarkdown } from "./markdown-language";
import { PreviewBuild } from "./preview-ranges";
import { EmptyCells, ListMark, Rule, TaskBox } from "./preview-widgets";

function build(doc: string): PreviewBuild {
  const state = EditorState.create({ doc, extensions: noteMarkdown() });
  ensureSyntaxTree(state, doc.length, 5000);
  const preview = new PreviewBuild(state);
  preview.add(0, doc.length);
  return preview;
}

function widgetText(deco: Decoration): string {
  const widget = deco.spec.widget;
  if (widget instanceof TaskBox) return widget.checked ? "☑" : "☐";
  if (widget instanceof ListMark) return widget.text;
  if (widget instanceof Rule) return "—";
  if (widget instanceof EmptyCells) return "∅".repeat(widget.count);
  return "";
}

/** The note as the preview shows it: hidden markup left out, each widget as a symbol. */
function shown(doc: string): string {
  const preview = build(doc);
  const replaced = preview.atoms.slice().sort((a, b) => a.from - b.from);
  let out = "";
  let at = 0;
  for (const r of replaced) {
    out += doc.slice(at, r.from) + widgetText(r.value);
    at = r.to;
  }
  return out + doc.slice(at);
}

/** The classes of marks over a text piece, as `text:class` pairs. */
function marks(doc: string): string[] {
  return build(doc)
    .decorations.filter((r) => r.from < r.to && r.value.spec.class && !r.value.spec.widget)
    .sort((a, b) => a.from - b.from)
    .map((r) => `${doc.slice(r.from, r.to)}:${r.value.spec.class}`);
}

function lineClasses(doc: string): string[] {
  const state = EditorState.create({ doc });
  return build(doc)
    .decorations.filter((r) => r.from === r.to && r.value.spec.class)
    .map((r) => `${state.doc.lineAt(r.from).number}:${r.value.spec.class}`);
}

describe("what the live preview shows", () => {
  it.each([
    ["a heading's marks", "## Plan ##", "Plan"],
    ["bold, italic, strikethrough and code", "**b** *i* ~~s~~ `c`", "b i s c"],
    ["a link with an address", '[site](https://a.example "T") and ![photo](https://p.example/a.png)', "site and photo"],
    ["a wikilink, with and without a label", "[[Budget]] and [[Budget|the plan]]", "Budget and the plan"],
    ["list marks and task boxes", "- one\n\n2. two\n\n- [ ] open\n- [x] done", "•one\n\n2.two\n\n☐open\n☑done"],
    ["a box the grammar does not read as a task", "- [ ]\n1. [x]", "☐\n☑"],
    ["a rule", "a\n\n***", "a\n\n—"],
    ["a table: pipes hidden, empty cells drawn, the delimiter row emptied", "| a | b | c |\n|---|---|---|\n| 1 |  | 3 |", "abc\n\n1∅3"],
    ["a quote line", "> quoted", "quoted"],
    ["a wikilink in inline code keeps its brackets", "`[[Budget]]`", "[[Budget]]"],
    ["a fenced block's info word", "```js\nx\n```", "```\nx\n```"],
  ])("%s", (_name, doc, expected) => {
    expect(shown(doc)).toBe(expected);
  });

  // What the note dialect reads as text stays as it is written.
  it.each([
    ["reference links", "[1] and [a][b]"],
    ["a link whose address is refused", "[x](ftp://host/file)"],
    ["a setext heading", "Title\n==="],
    ["a wikilink in fenced code", "```\n[[Budget]]\n```"],
    ["an embed", "![[zelno-attachment:a1]]"],
    ["a task box in fenced code", "```\n- [ ] x\n```"],
    ["emphasis across two lines", "*one\ntwo*"],
  ])("%s stay as written", (_name, doc) => {
    expect(shown(doc).replace(/^```\w*/, "```")).toBe(doc.replace(/^```\w*/, "```"));
  });

  it("a setext heading's line is not drawn as a heading", () => {
    expect(lineClasses("Title\n===")).toEqual([]);
  });

  it("only `>` lines of a quote are quote lines, not lazy ones", () => {
    expect(lineClasses("> one\nlazy\n> > two")).toEqual(["1:cm-note-quote cm-note-quote-read", "3:cm-note-quote cm-note-quote-read"]);
  });

  it("lines get their classes", () => {
    expect(lineClasses("# A\n###### F\n| h |\n|---|\n| c |")).toEqual([
      "1:cm-note-heading cm-note-h1",
      "2:cm-note-heading cm-note-h6",
      "3:cm-note-table-row cm-note-table-header",
      "4:cm-note-collapsed",
      "5:cm-note-table-row",
    ]);
  });

  it("marked text keeps its letters and gets its class", () => {
    expect(marks("**b** [t](https://x.example) [[W]]\n- [x] gone `c`")).toEqual([
      "b:cm-note-bold",
      "t:cm-note-wikilink cm-note-link",
      "W:cm-note-wikilink",
      "gone `c`:cm-note-done",
      "c:cm-note-code",
    ]);
  });

  it("the two ends of one construct share a group, standalone markup has none", () => {
    const { hidden } = build("# **b**");
    const [heading, open, close] = hidden.sort((a, b) => a.from - b.from);
    expect(heading!.group).toBe(0);
    expect(open!.group).toBeGreaterThan(0);
    expect(close!.group).toBe(open!.group);
  });
});
