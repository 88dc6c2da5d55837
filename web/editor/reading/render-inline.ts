// Inline nodes as DOM: text as text, emphasis and code as such, links and references as anchors.
import type { VaultState } from "../../core/index";
import type { Inline } from "../markdown/tree";
import { attr, el, text, textEl } from "./dom";
import { resolveReference, type ReferenceNode } from "./references";

export interface InlineContext {
  state: VaultState;
  readonly: boolean;
}

// The parser only makes links of these; a tree from anywhere else is held to the same.
const SAFE_HREF = /^(?:#\/|https?:|mailto:)/i;
// Mail links go to the system too: the host's guard refuses them in place.
const LEAVES_APP = /^(?:https?:|mailto:)/i;

function reference(node: ReferenceNode, ctx: InlineContext, inLink: boolean): Node {
  const ref = resolveReference(node, ctx.state, ctx.readonly);
  // A link inside a link is neither valid nor usable: the outer one wins.
  if (ref.kind === "text" || inLink) return text(ref.text);
  const a = el("a", ref.kind === "link" ? "mention" : "broken");
  attr(a, "href", ref.href);
  if (ref.kind === "link") attr(a, "data-ref", ref.ref);
  else {
    attr(a, "data-broken", ref.target);
    attr(a, "aria-haspopup", "menu");
    attr(a, "aria-expanded", "false");
  }
  a.textContent = ref.text;
  return a;
}

function inline(node: Inline, ctx: InlineContext, inLink: boolean): Node {
  switch (node.t) {
    case "text":
      return text(node.v);
    case "br":
      return el("br");
    case "code":
      return textEl("code", node.v);
    case "strong":
    case "em":
    case "del": {
      const wrap = el(node.t);
      appendInline(wrap, node.c, ctx, inLink);
      return wrap;
    }
    case "link": {
      const href = node.href.trim();
      if (inLink || !SAFE_HREF.test(href)) {
        const kept = document.createDocumentFragment();
        appendInline(kept, node.c, ctx, inLink);
        return kept;
      }
      const a = el("a");
      attr(a, "href", href);
      if (node.external || LEAVES_APP.test(href)) {
        attr(a, "target", "_blank");
        attr(a, "rel", "noopener noreferrer");
      }
      appendInline(a, node.c, ctx, true);
      return a;
    }
    case "wikilink":
    case "mention":
    case "tag":
    case "invoice":
      return reference(node, ctx, inLink);
  }
}

export function appendInline(parent: Node, nodes: readonly Inline[], ctx: InlineContext, inLink = false): void {
  const only = nodes.length === 1 ? nodes[0] : undefined;
  // Most headings, cells and items are one run of text: one call instead of two.
  if (only?.t === "text" && parent.firstChild === null) parent.textContent = only.v;
  else for (const node of nodes) parent.appendChild(inline(node, ctx, inLink));
}
