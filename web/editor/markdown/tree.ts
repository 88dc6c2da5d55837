// The shapes the note parser gives: blocks, inline nodes and link tokens. Field names are
// short because trees of large notes are built and walked often.

export type Inline =
  | { t: "text"; v: string }
  | { t: "br" }
  | { t: "code"; v: string }
  | { t: "strong"; c: Inline[] }
  | { t: "em"; c: Inline[] }
  | { t: "del"; c: Inline[] }
  | { t: "link"; href: string; external: boolean; c: Inline[] }
  | { t: "wikilink"; target: string; key: string; label?: string }
  | { t: "mention"; handle: string; key: string }
  | { t: "tag"; tag: string; key: string }
  | { t: "invoice"; no: number; year: number; raw: string; key: string };

export type Align = "left" | "center" | "right" | null;

export interface ListItem {
  /** null for a plain item, false for an open box, true for a ticked one. */
  checked: boolean | null;
  c: Inline[];
  children: Block[];
  /** 0-based line of the item's first line in the whole body. */
  line: number;
}

export type Block =
  /** `line`: 0-based line in the whole body, so the outline can find it in the editor. */
  | { t: "heading"; level: number; c: Inline[]; id: string; line: number }
  | { t: "p"; c: Inline[] }
  | { t: "hr" }
  | { t: "code"; lang: string; v: string }
  | { t: "quote"; c: Block[] }
  | { t: "callout"; kind: string; title: Inline[]; c: Block[] }
  | { t: "table"; align: Align[]; head: Inline[][]; rows: Inline[][][] }
  | { t: "list"; ordered: boolean; start: number; items: ListItem[] }
  /** A whole line placing an attachment or drawing; top level only. */
  | { t: "embed"; id: string; line: number };

export interface LinkToken {
  kind: "wikilink" | "mention" | "tag" | "invoice";
  /** The matched source text; `body.slice(start, end) === raw`. */
  raw: string;
  key: string;
  target: string;
  start: number;
  end: number;
  label?: string;
}

/** A whole-line attachment embed and its offsets in the body. */
export interface Embed {
  id: string;
  start: number;
  end: number;
}
