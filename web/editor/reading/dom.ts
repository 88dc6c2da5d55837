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
  "aria-busy",
  "inert",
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

// One blank element per tag and class, copied for each use: a copy skips the tag name lookup
// and the class parsing, which a long note would otherwise pay for tens of thousands of times.
const blanks = new Map<string, Element>();

export function el<K extends keyof HTMLElementTagNameMap>(tag: K, className = ""): HTMLElementTagNameMap[K] {
  const key = `${tag} ${className}`;
  let blank = blanks.get(key);
  if (!blank) {
    blank = document.createElement(tag);
    if (className) blank.className = className;
    blanks.set(key, blank);
  }
  return blank.cloneNode(false) as HTMLElementTagNameMap[K];
}

/** An element holding just this text. */
export function textEl<K extends keyof HTMLElementTagNameMap>(tag: K, value: string, className = ""): HTMLElementTagNameMap[K] {
  const node = el(tag, className);
  node.textContent = value;
  return node;
}

export function text(value: string): Text {
  return document.createTextNode(value);
}
