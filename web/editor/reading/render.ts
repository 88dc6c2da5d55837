// The reading view's DOM builder: a note's block tree as elements, with no markup from the
// text ever read as HTML.
import type { Align, Block, Inline, ListItem } from "../markdown/tree";
import { isNumericCell } from "../markdown/text-helpers";
import { attr, el, text, textEl } from "./dom";
import { appendInline, type InlineContext } from "./render-inline";

export interface RenderOptions extends InlineContext {
  /** Whether task boxes can be pressed; without a toggle handler or when read-only they can't. */
  toggles: boolean;
}

const CALLOUT_LABELS: Readonly<Record<string, string>> = {
  NOTE: "Note",
  WARNING: "Warning",
  TIP: "Tip",
  IMPORTANT: "Important",
  CAUTION: "Caution",
  CONTRADICTION: "Contradiction",
};
const WARN_KINDS: ReadonlySet<string> = new Set(["WARNING", "CAUTION", "CONTRADICTION"]);
// Tints of their own for two more kinds; every other kind looks like a note.
const KIND_CLASSES: Readonly<Record<string, string>> = { TIP: "tip", IMPORTANT: "important" };

const ALIGN_CLASSES: Readonly<Record<string, string>> = { right: "r", center: "c" };

function withInline<K extends keyof HTMLElementTagNameMap>(tag: K, nodes: readonly Inline[], ctx: RenderOptions, className?: string) {
  const node = el(tag, className);
  appendInline(node, nodes, ctx);
  return node;
}

function heading(level: number, nodes: readonly Inline[], id: string, ctx: RenderOptions): HTMLElement {
  const node = withInline(level <= 1 ? "h1" : level === 2 ? "h2" : level === 3 ? "h3" : "h4", nodes, ctx);
  attr(node, "id", id);
  return node;
}

function codeBlock(value: string): HTMLElement {
  const pre = el("pre");
  // A long line scrolls sideways; keyboard users reach the scroll through focus.
  attr(pre, "tabindex", 0);
  pre.appendChild(textEl("code", value));
  return pre;
}

function callout(kind: string, title: readonly Inline[], blocks: readonly Block[], ctx: RenderOptions): HTMLElement {
  const classes = ["callout"];
  if (WARN_KINDS.has(kind)) classes.push("warn");
  else if (KIND_CLASSES[kind]) classes.push(KIND_CLASSES[kind]);
  const box = el("div", classes.join(" "));
  attr(box, "role", "note");
  box.appendChild(textEl("p", CALLOUT_LABELS[kind] ?? kind, "callout-label"));
  if (title.length > 0) box.appendChild(withInline("p", title, ctx, "callout-title"));
  appendBlocks(box, blocks, ctx);
  return box;
}

function cell(tag: "th" | "td", nodes: readonly Inline[], align: Align | undefined, ctx: RenderOptions): HTMLElement {
  const classes: string[] = [];
  const aligned = align ? ALIGN_CLASSES[align] : undefined;
  if (aligned) classes.push(aligned);
  if (tag === "td" && isNumericCell(nodes)) classes.push("n");
  const node = withInline(tag, nodes, ctx, classes.join(" "));
  if (tag === "th") attr(node, "scope", "col");
  return node;
}

function table(align: readonly Align[], head: readonly Inline[][], rows: readonly Inline[][][], ctx: RenderOptions): HTMLElement {
  const wrap = el("div", "table-scroll");
  // Wide tables scroll inside the wrapper, which keyboard users reach through focus.
  attr(wrap, "tabindex", 0);
  const tableNode = el("table");
  const headRow = el("tr");
  head.forEach((nodes, i) => headRow.appendChild(cell("th", nodes, align[i], ctx)));
  const thead = el("thead");
  thead.appendChild(headRow);
  const tbody = el("tbody");
  for (const row of rows) {
    const tr = el("tr");
    row.forEach((nodes, i) => tr.appendChild(cell("td", nodes, align[i], ctx)));
    tbody.appendChild(tr);
  }
  tableNode.appendChild(thead);
  tableNode.appendChild(tbody);
  wrap.appendChild(tableNode);
  return wrap;
}

function listItem(item: ListItem, ctx: RenderOptions): HTMLElement {
  if (item.checked === null) {
    const li = el("li");
    appendInline(li, item.c, ctx);
    appendBlocks(li, item.children, ctx);
    return li;
  }
  const li = el("li", "task");
  const box = el("button", "task-box");
  attr(box, "type", "button");
  attr(box, "role", "checkbox");
  attr(box, "aria-checked", item.checked ? "true" : "false");
  attr(box, "aria-label", "Toggle");
  attr(box, "data-line", item.line);
  if (!ctx.toggles) attr(box, "disabled", "");
  li.appendChild(box);
  li.appendChild(withInline("span", item.c, ctx, item.checked ? "task-text done" : "task-text"));
  appendBlocks(li, item.children, ctx);
  return li;
}

function list(ordered: boolean, start: number, items: readonly ListItem[], ctx: RenderOptions): HTMLElement {
  const node = ordered ? el("ol") : el("ul");
  if (ordered) attr(node, "start", start);
  if (items.some((item) => item.checked !== null)) node.className = "tasks";
  for (const item of items) node.appendChild(listItem(item, ctx));
  return node;
}

function embed(id: string): HTMLElement {
  const node = textEl("div", "Attachment", "embed");
  attr(node, "data-attachment", id);
  return node;
}

function block(node: Block, ctx: RenderOptions): Node {
  switch (node.t) {
    case "heading":
      return heading(node.level, node.c, node.id, ctx);
    case "p":
      return withInline("p", node.c, ctx);
    case "hr":
      return el("hr");
    case "code":
      return codeBlock(node.v);
    case "quote": {
      const quote = el("blockquote");
      appendBlocks(quote, node.c, ctx);
      return quote;
    }
    case "callout":
      return callout(node.kind, node.title, node.c, ctx);
    case "table":
      return table(node.align, node.head, node.rows, ctx);
    case "list":
      return list(node.ordered, node.start, node.items, ctx);
    case "embed":
      return embed(node.id);
    default:
      // A block type this view does not know shows nothing rather than breaking the note.
      return text("");
  }
}

function appendBlocks(parent: Node, blocks: readonly Block[], ctx: RenderOptions): void {
  for (const node of blocks) parent.appendChild(block(node, ctx));
}

/** The blocks as one fragment, ready to go into a container or a part. */
export function renderBlocks(blocks: readonly Block[], options: RenderOptions): DocumentFragment {
  const fragment = document.createDocumentFragment();
  appendBlocks(fragment, blocks, options);
  return fragment;
}

/** Blocks per part of a long note; a part ends at a heading or rule once it has this many. */
export const PART_BLOCKS = 40;

/**
 * A long note's blocks cut into parts, or null for a note short enough to draw whole. The
 * browser lays out a part only near the window, so a long note costs little until it is read.
 */
export function splitParts(blocks: readonly Block[]): Block[][] | null {
  if (blocks.length <= 2 * PART_BLOCKS) return null;
  const parts: Block[][] = [];
  let part: Block[] = [];
  for (const node of blocks) {
    const opensSection = node.t === "heading" || node.t === "hr";
    if (part.length >= 2 * PART_BLOCKS || (part.length >= PART_BLOCKS && opensSection)) {
      parts.push(part);
      part = [];
    }
    part.push(node);
  }
  parts.push(part);
  return parts;
}
