// The live preview of a stretch of lines: which markup is hidden, what is drawn in its place
// and which classes lines and text get. Built from the syntax tree over whole lines, for the
// visible ranges by the view and for a few lines at a time by the edit filters, so both see the
// same hidden ranges. Only what the note dialect reads is drawn: inline links and images with
// an accepted address, ATX headings and `>` lines.
import type { EditorState, Line, Range } from "@codemirror/state";
import { Decoration } from "@codemirror/view";
import { syntaxTree } from "@codemirror/language";
import type { SyntaxNode, SyntaxNodeRef } from "@lezer/common";
import { classifyHref } from "../markdown/inline-parser";
import { matchWikilink } from "../markdown/tokens";
import { EmptyCells, ListMark, Rule, TaskBox } from "./preview-widgets";

/** A hidden stretch of source. Ranges of one construct share a group; 0 stands alone. */
export interface Hidden {
  from: number;
  to: number;
  group: number;
}

const HIDE = Decoration.replace({});
const RULE = Decoration.replace({ widget: new Rule() });
const BULLET = Decoration.replace({ widget: new ListMark("•") });
const TASK_OPEN = Decoration.replace({ widget: new TaskBox(false) });
const TASK_DONE = Decoration.replace({ widget: new TaskBox(true) });

const HEADING_LINES = [1, 2, 3, 4, 5, 6].map((n) => Decoration.line({ class: `cm-note-heading cm-note-h${n}` }));
const QUOTE_LINE = Decoration.line({ class: "cm-note-quote cm-note-quote-read" });
const CODE_LINE = Decoration.line({ class: "cm-note-codeblock" });
const TABLE_HEADER = Decoration.line({ class: "cm-note-table-row cm-note-table-header" });
const TABLE_ROW = Decoration.line({ class: "cm-note-table-row" });
const COLLAPSED = Decoration.line({ class: "cm-note-collapsed" });

const BOLD = Decoration.mark({ tagName: "strong", class: "cm-note-bold" });
const ITALIC = Decoration.mark({ tagName: "em", class: "cm-note-italic" });
const STRIKE = Decoration.mark({ tagName: "s", class: "cm-note-strike" });
const CODE = Decoration.mark({ tagName: "code", class: "cm-note-code" });
const CODE_TEXT = Decoration.mark({ class: "cm-note-code" });
const LINK_TEXT = Decoration.mark({ class: "cm-note-wikilink cm-note-link" });
const WIKILINK = Decoration.mark({ class: "cm-note-wikilink" });
const DONE = Decoration.mark({ class: "cm-note-done" });
const CELL = Decoration.mark({ class: "cm-note-table-cell" });

const INLINE_MARKS: Record<string, { mark: Decoration; marker: string }> = {
  StrongEmphasis: { mark: BOLD, marker: "EmphasisMark" },
  Emphasis: { mark: ITALIC, marker: "EmphasisMark" },
  Strikethrough: { mark: STRIKE, marker: "StrikethroughMark" },
  InlineCode: { mark: CODE, marker: "CodeMark" },
};

// The dialect's own link and image forms; anything else the grammar calls a link stays text.
const LINK_SOURCE = /^\[[^[\]\r\n]{1,500}\]\([^\s()]{1,2000}(?:[ \t]+"[^"\r\n]{0,200}")?\)$/;
const IMAGE_SOURCE = /^!\[[^[\]\r\n]{1,500}\]\([^\s()]{1,2000}\)$/;

/** A line that looks like a task: indentation (or quote marks), a list marker, a box. */
const TASK_LINE = /^([ \t]*(?:>[ \t]?)*[ \t]*)([-*+]|\d{1,9}[.)])[ \t]+\[([ xX])\]([ \t]?)/;
const TASK_END = /^[ \t]|^$/;

interface TaskLine {
  /** The widget's range: marker, box and one following space. */
  from: number;
  to: number;
  checked: boolean;
}

function isSpace(ch: string): boolean {
  return ch === " " || ch === "\t";
}

/** Whether `pos` lies in fenced code or a code span. */
export function inCode(state: EditorState, pos: number): boolean {
  for (let node: SyntaxNode | null = syntaxTree(state).resolveInner(pos, 1); node; node = node.parent) {
    const name = node.name;
    if (name === "FencedCode" || name === "InlineCode") return true;
  }
  return false;
}

/** The task box of a line, when the line looks like a task and is not code. */
export function taskOfLine(state: EditorState, line: Line): TaskLine | null {
  const m = TASK_LINE.exec(line.text);
  if (!m) return null;
  const boxEnd = m[0].length - m[4]!.length;
  if (!TASK_END.test(line.text.slice(boxEnd))) return null;
  const from = line.from + m[1]!.length;
  if (inCode(state, from)) return null;
  return { from, to: line.from + m[0].length, checked: m[3] !== " " };
}

export class PreviewBuild {
  readonly decorations: Range<Decoration>[] = [];
  readonly hidden: Hidden[] = [];
  /** The hidden and drawn-over ranges among `decorations`: what the caret steps over. */
  readonly atoms: Range<Decoration>[] = [];
  #group = 0;
  readonly #tasks = new Map<number, TaskLine | null>();
  /** Drawn links of the current stretch, so a wikilink never overlaps one. */
  #links: Array<{ from: number; to: number }> = [];

  constructor(readonly state: EditorState) {}

  #hide(from: number, to: number, group: number, deco: Decoration = HIDE): void {
    if (to <= from) return;
    const range = deco.range(from, to);
    this.decorations.push(range);
    this.atoms.push(range);
    this.hidden.push({ from, to, group });
  }

  #mark(from: number, to: number, deco: Decoration): void {
    if (to > from) this.decorations.push(deco.range(from, to));
  }

  #line(pos: number, deco: Decoration): void {
    this.decorations.push(deco.range(pos));
  }

  #task(line: Line): TaskLine | null {
    let task = this.#tasks.get(line.from);
    if (task === undefined) this.#tasks.set(line.from, (task = taskOfLine(this.state, line)));
    return task;
  }

  /** Adds the preview of the whole lines from the one holding `from` to the one holding `to`. */
  add(from: number, to: number): void {
    const doc = this.state.doc;
    from = doc.lineAt(from).from;
    to = doc.lineAt(to).to;
    this.#links = [];
    syntaxTree(this.state).iterate({ from, to, enter: (node) => this.#node(node, from, to) });
    for (let pos = from; pos <= to; ) {
      const line = doc.lineAt(pos);
      this.#lineMarks(line);
      pos = line.to + 1;
    }
  }

  #node(ref: SyntaxNodeRef, from: number, to: number): boolean | void {
    const name = ref.name;
    const doc = this.state.doc;
    if (name.startsWith("ATXHeading")) {
      const line = doc.lineAt(ref.from);
      this.#line(line.from, HEADING_LINES[Number(name.slice(10)) - 1]!);
      this.#headingMarks(ref.node);
      return;
    }
    switch (name) {
      case "QuoteMark": {
        const line = doc.lineAt(ref.from);
        // Nested quotes mark one line more than once; the line class goes on once.
        if (line.text.slice(0, ref.from - line.from).indexOf(">") < 0) this.#line(line.from, QUOTE_LINE);
        this.#hide(ref.from, ref.to + (isSpace(doc.sliceString(ref.to, ref.to + 1)) ? 1 : 0), 0);
        return;
      }
      case "ListMark": {
        const line = doc.lineAt(ref.from);
        if (this.#task(line)) return;
        const after = isSpace(doc.sliceString(ref.to, ref.to + 1)) ? 1 : 0;
        const text = doc.sliceString(ref.from, ref.to);
        const deco = /\d/.test(text) ? Decoration.replace({ widget: new ListMark(text) }) : BULLET;
        this.#hide(ref.from, ref.to + after, 0, deco);
        return;
      }
      case "HorizontalRule":
        this.#hide(ref.from, ref.to, 0, RULE);
        return false;
      case "FencedCode":
        this.#fencedCode(ref.node, from, to);
        return false;
      case "TableHeader":
      case "TableRow":
        this.#tableRow(ref.node, name === "TableHeader");
        return;
      case "TableDelimiter":
        // The delimiter row: the row of `|`s and `-`s under the header collapses.
        if (ref.node.parent?.name === "Table") {
          this.#line(doc.lineAt(ref.from).from, COLLAPSED);
          this.#hide(ref.from, ref.to, 0);
        }
        return;
      case "Link":
      case "Image":
        this.#link(ref.node, name === "Image");
        return;
      default: {
        const inline = INLINE_MARKS[name];
        if (inline) this.#inlineMarks(ref.node, inline.mark, inline.marker);
        if (name === "InlineCode") return false;
      }
    }
  }

  #headingMarks(heading: SyntaxNode): void {
    const doc = this.state.doc;
    let first = true;
    for (let mark = heading.firstChild; mark; mark = mark.nextSibling) {
      if (mark.name !== "HeaderMark") continue;
      if (first) {
        this.#hide(mark.from, mark.to + (isSpace(doc.sliceString(mark.to, mark.to + 1)) ? 1 : 0), 0);
        first = false;
      } else {
        // A closing run goes with the spaces before it.
        let start = mark.from;
        while (start > heading.from && isSpace(doc.sliceString(start - 1, start))) start--;
        this.#hide(start, mark.to, 0);
      }
    }
  }

  #onOneLine(from: number, to: number): boolean {
    return this.state.doc.lineAt(from).to >= to;
  }

  #inlineMarks(node: SyntaxNode, mark: Decoration, marker: string): void {
    // The dialect reads inline markup line by line.
    if (!this.#onOneLine(node.from, node.to)) return;
    const open = node.firstChild;
    const close = node.lastChild;
    if (!open || !close || open === close || open.name !== marker || close.name !== marker) return;
    const group = ++this.#group;
    this.#hide(open.from, open.to, group);
    this.#mark(open.to, close.from, mark);
    this.#hide(close.from, close.to, group);
  }

  #link(node: SyntaxNode, image: boolean): void {
    if (!this.#onOneLine(node.from, node.to)) return;
    const url = node.getChild("URL");
    if (!url) return;
    const source = this.state.doc.sliceString(node.from, node.to);
    if (!(image ? IMAGE_SOURCE : LINK_SOURCE).test(source)) return;
    if (!classifyHref(this.state.doc.sliceString(url.from, url.to))) return;
    const open = node.firstChild!;
    const closeAt = source.indexOf("](") + node.from;
    const group = ++this.#group;
    this.#hide(node.from, open.to, group);
    this.#mark(open.to, closeAt, LINK_TEXT);
    this.#hide(closeAt, node.to, group);
    this.#links.push({ from: node.from, to: node.to });
  }

  #fencedCode(node: SyntaxNode, from: number, to: number): void {
    const doc = this.state.doc;
    const start = Math.max(node.from, from);
    const end = Math.min(node.to, to);
    for (let pos = start; pos <= end; ) {
      const line = doc.lineAt(pos);
      this.#line(line.from, CODE_LINE);
      pos = line.to + 1;
    }
    const info = node.getChild("CodeInfo");
    if (info) this.#hide(info.from, info.to, 0);
    const text = node.getChild("CodeText");
    if (text) this.#mark(Math.max(text.from, from), Math.min(text.to, to), CODE_TEXT);
  }

  /**
   * A table row draws as cells: the `|`s and the spaces around them are hidden, and where a
   * row has empty cells an empty cell is drawn for each, so columns line up.
   */
  #tableRow(row: SyntaxNode, header: boolean): void {
    this.#line(this.state.doc.lineAt(row.from).from, header ? TABLE_HEADER : TABLE_ROW);
    const group = ++this.#group;
    let gapFrom = row.from;
    let empty = 0;
    let leading = true;
    let cellInSlot = false;
    const gap = (to: number) => {
      if (to <= gapFrom) return;
      this.#hide(gapFrom, to, group, empty > 0 ? Decoration.replace({ widget: new EmptyCells(empty) }) : HIDE);
      empty = 0;
    };
    for (let child = row.firstChild; child; child = child.nextSibling) {
      if (child.name === "TableCell") {
        gap(child.from);
        this.#mark(child.from, child.to, CELL);
        gapFrom = child.to;
        cellInSlot = true;
      } else if (child.name === "TableDelimiter") {
        if (!cellInSlot && !leading) empty++;
        leading = false;
        cellInSlot = false;
      }
    }
    gap(row.to);
  }

  #lineMarks(line: Line): void {
    const task = this.#task(line);
    if (task) {
      this.#hide(task.from, task.to, 0, task.checked ? TASK_DONE : TASK_OPEN);
      if (task.checked) this.#mark(task.to, line.to, DONE);
    }
    this.#wikilinks(line);
  }

  #wikilinks(line: Line): void {
    const text = line.text;
    for (let at = text.indexOf("[["); at >= 0; at = text.indexOf("[[", at + 1)) {
      if (at > 0 && text.charCodeAt(at - 1) === 33) continue; // `!`: an embed
      const m = matchWikilink(text, at);
      if (!m || m.kind !== "link") continue;
      const from = line.from + at;
      const to = line.from + m.end;
      if (this.#links.some((l) => l.from < to && l.to > from)) continue;
      if (inCode(this.state, from)) continue;
      const inner = text.slice(at + 2, m.end - 2);
      const bar = inner.indexOf("|");
      const group = ++this.#group;
      const labelFrom = bar < 0 ? from + 2 : from + 3 + bar;
      this.#hide(from, labelFrom, group);
      this.#mark(labelFrom, to - 2, WIKILINK);
      this.#hide(to - 2, to, group);
      at = m.end - 1;
    }
  }
}

/** The hidden ranges of the lines from `from` to `to`, leaving out what lies before `skip`. */
export function hiddenOfLines(state: EditorState, from: number, to: number, skip = 0): Hidden[] {
  from = Math.max(from, skip);
  if (from > to) return [];
  const build = new PreviewBuild(state);
  build.add(from, to);
  return build.hidden.filter((h) => h.from >= skip).sort((a, b) => a.from - b.from);
}
