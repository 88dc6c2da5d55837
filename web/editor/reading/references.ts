// What a wikilink, mention, tag or number reference shows in the reading view, and what a
// broken one offers to create. No DOM here: the renderer and the link menu build on it.
import { displayTitle, noteTitle, recordRoute, shortName, type OpArgs, type VaultState } from "../../core/index";
import type { Inline } from "../markdown/tree";

export type ReferenceNode = Extract<Inline, { t: "wikilink" | "mention" | "tag" | "invoice" }>;

export type Reference =
  /** A record the key resolves to: a `mention` link. */
  | { kind: "link"; href: string; ref: string; text: string }
  /** Nothing by that key: a `broken` link that opens the create menu. */
  | { kind: "broken"; href: string; target: string; text: string }
  | { kind: "text"; text: string };

/** Where each kind of broken link points; the menu tells the kinds apart by it. */
export const BROKEN_HREF = { wikilink: "#/notes", mention: "#/people", tag: "#/wiki" } as const;

function resolved(state: VaultState, key: string) {
  const id = state.lookupRef(key);
  return id === undefined ? undefined : state.get(id);
}

function shownName(node: ReferenceNode): string {
  switch (node.t) {
    case "wikilink":
      return node.label || node.target;
    case "mention":
      return `@${node.handle}`;
    case "tag":
      return `#${node.tag}`;
    case "invoice":
      return node.raw;
  }
}

export function resolveReference(node: ReferenceNode, state: VaultState, readonly: boolean): Reference {
  const rec = resolved(state, node.key);
  if (rec) {
    const link = { kind: "link" as const, href: recordRoute(rec), ref: rec.id };
    switch (node.t) {
      case "wikilink":
        return { ...link, text: node.label || noteTitle(rec) || displayTitle(rec) };
      case "mention":
        return { ...link, text: `@${shortName(rec) || node.handle}` };
      case "tag":
        return { ...link, text: rec.title || displayTitle(rec) };
      case "invoice":
        return { ...link, text: node.raw };
    }
  }
  const text = shownName(node);
  if (readonly || node.t === "invoice") return { kind: "text", text };
  return { kind: "broken", href: BROKEN_HREF[node.t], target: node.t === "wikilink" ? node.target : text, text };
}

export interface CreateChoice {
  label: string;
  op: string;
  args: OpArgs;
}

function upperFirst(name: string): string {
  const [first = "", ...rest] = name;
  return first.toUpperCase() + rest.join("");
}

/** The pages a broken link offers to create, from its `href` and `data-broken`. */
export function createChoices(href: string, target: string): CreateChoice[] {
  const create = (label: string, type: string, title: string): CreateChoice => ({
    label: `${label} '${title}'`,
    op: "page.create",
    args: { type, title },
  });
  switch (href) {
    case BROKEN_HREF.wikilink:
      return [create("Create note", "note", target)];
    case BROKEN_HREF.mention:
      return [create("Create person", "person", upperFirst(target.replace(/^@/, "")))];
    case BROKEN_HREF.tag: {
      const name = upperFirst(target.replace(/^#/, ""));
      return [create("Create project", "project", name), create("Create place", "place", name)];
    }
    default:
      return [];
  }
}
