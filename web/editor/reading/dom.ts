// The only ways the reading view makes markup: elements by tag name, text as text nodes, and
// attributes whose names come from one fixed list. Nothing from a note is parsed as HTML.

const ATTRIBUTES = [
  "id",
  "class",
  "href",
  "target",
  "rel",
  "start",
  "type",
  "role",
  "tabindex",
  "disabled",
  "scope",
  "aria-label",
  "aria-checked",
  "aria-haspopup",
  "aria-expanded",
  "data-ref",
  "data-broken",
  "data-line",
  "data-attachment",
] as const;

export type AttributeName = (typeof ATTRIBUTES)[number];

const ALLOWED: ReadonlySet<string> = new Set(ATTRIBUTES);

export function attr(node: Element, name: AttributeName, value: string | number): void {
  // The type already holds callers to the list; this holds casts and plain JavaScript to it too.
  if (!ALLOWED.has(name)) throw new Error(`attribute ${name} is not allowed`);
  node.setAttribute(name, String(value));
}

export function el<K extends keyof HTMLElementTagNameMap>(tag: K, className?: string): HTMLElementTagNameMap[K] {
  const node = document.createElement(tag);
  if (className) node.className = className;
  return node;
}

export function text(value: string): Text {
  return document.createTextNode(value);
}
