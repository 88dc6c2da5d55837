// Note resources kept beside the records: attachments, revision history,
// templates, saved views and bookmarks.
import { ID_PATTERN } from "../records/ids";

export const RESOURCE_ID_PATTERN = /^[a-zA-Z0-9:_-]{1,100}$/;
export const MAX_ATTACHMENT_BYTES = 8 * 1024 * 1024;
export const MAX_ATTACHMENTS_TOTAL = 32 * 1024 * 1024;
export const MAX_HISTORY_BYTES = 4 * 1024 * 1024;
export const MAX_BOOKMARK_DEPTH = 12;

export interface InkPoint {
  x: number;
  y: number;
  p: number;
}
export interface InkStroke {
  color: string;
  width: number;
  points: InkPoint[];
}
export interface Attachment {
  id: string;
  note: string;
  name: string;
  mime: string;
  added: string;
  size: number;
  data: string;
  ink?: InkStroke[];
}
export interface Revision {
  id: string;
  note: string;
  title: string;
  body: string;
  at: string;
}
export interface Template {
  id: string;
  name: string;
  body: string;
}
export interface SavedView {
  id: string;
  name: string;
  query: string;
  folder: string;
  pinned: boolean;
  bookmarked?: boolean;
  sort: "updated" | "created" | "title";
}
export type Bookmark = { id: string; parent: string | null; label: string } & (
  | { kind: "group" }
  | { kind: "note" | "folder"; target: string }
  | { kind: "heading"; target: string; heading: string }
  | { kind: "search"; query: string; pinned: boolean; bookmarked?: boolean }
);
export interface Notebook {
  attachments: Attachment[];
  history: Revision[];
  templates: Template[];
  views: SavedView[];
  bookmarks?: Bookmark[];
}

/** Thrown by notebook and document checks; the message is the one to show. */
export class VaultFormatError extends Error {
  override readonly name = "VaultFormatError";
}

function fail(message: string): never {
  throw new VaultFormatError(message);
}

type Obj = Record<string, unknown>;

function isObject(value: unknown): value is Obj {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

const isResourceId = (value: unknown): value is string => typeof value === "string" && RESOURCE_ID_PATTERN.test(value);
const isText = (value: unknown, max: number, min = 0): value is string =>
  typeof value === "string" && value.length >= min && value.length <= max;
const isBlank = (value: string) => value.trim() === "";
const hasControl = (value: string) => /\p{Cc}/u.test(value);
const isNumberIn = (value: unknown, min: number, max: number): value is number =>
  typeof value === "number" && value >= min && value <= max;

const BOOKMARK_KINDS = ["group", "note", "folder", "heading", "search"];
const BOOKMARK_MEMBERS: Record<string, readonly string[]> = {
  group: [],
  note: ["target"],
  folder: ["target"],
  heading: ["target", "heading"],
  search: ["query", "pinned", "bookmarked"],
};

function checkBookmarks(list: unknown[]): void {
  if (list.length > 500) fail("Keep up to 500 bookmarks");
  const byId = new Map<string, Obj>();
  for (const b of list) {
    if (
      !isObject(b) ||
      !isResourceId(b["id"]) ||
      byId.has(b["id"]) ||
      !(b["parent"] === null || isResourceId(b["parent"])) ||
      typeof b["label"] !== "string" ||
      b["label"].length > 100 ||
      hasControl(b["label"]) ||
      typeof b["kind"] !== "string" ||
      !BOOKMARK_KINDS.includes(b["kind"])
    ) {
      fail("Invalid bookmark");
    }
    byId.set(b["id"], b);
    const kind = b["kind"];
    const allowed = BOOKMARK_MEMBERS[kind] ?? [];
    for (const key of Object.keys(b)) {
      if (key !== "id" && key !== "parent" && key !== "label" && key !== "kind" && !allowed.includes(key)) {
        fail("Invalid bookmark field");
      }
    }
    if (kind === "group" && isBlank(b["label"])) fail("Name the bookmark group");
    if (kind === "note" || kind === "folder" || kind === "heading") {
      if (typeof b["target"] !== "string" || !ID_PATTERN.test(b["target"])) fail("Invalid bookmark target");
      if (kind === "heading" && !isText(b["heading"], 500, 1)) fail("Invalid heading bookmark");
    }
    if (kind === "search") {
      const { query, pinned, bookmarked } = b;
      const flag = bookmarked === undefined ? pinned : bookmarked;
      if (
        !isText(query, 1000) ||
        typeof pinned !== "boolean" ||
        (bookmarked !== undefined && typeof bookmarked !== "boolean") ||
        (isBlank(query) && flag !== true)
      ) {
        fail("Enter a search before bookmarking it");
      }
    }
  }
  for (const b of byId.values()) {
    // At most twelve groups above any bookmark; the bound also ends any cycle.
    let parent = b["parent"];
    for (let depth = 0; parent !== null; depth++) {
      const group = typeof parent === "string" ? byId.get(parent) : undefined;
      if (!group || group["kind"] !== "group" || group === b || depth >= MAX_BOOKMARK_DEPTH) {
        fail("Bookmark groups cannot contain themselves or exceed 12 levels");
      }
      parent = group["parent"];
    }
  }
}

const BASE64 = /^[A-Za-z0-9+/]*={0,2}$/;

function decodedLength(data: string): number {
  const padding = data.endsWith("==") ? 2 : data.endsWith("=") ? 1 : 0;
  return (data.length / 4) * 3 - padding;
}

function checkInk(ink: unknown): void {
  if (!Array.isArray(ink) || ink.length > 2000) fail("Invalid drawing");
  let points = 0;
  for (const stroke of ink) {
    if (
      !isObject(stroke) ||
      typeof stroke["color"] !== "string" ||
      !/^#[0-9a-fA-F]{6}$/.test(stroke["color"]) ||
      !isNumberIn(stroke["width"], 1, 30) ||
      !Array.isArray(stroke["points"])
    ) {
      fail("Invalid stroke");
    }
    points += stroke["points"].length;
    if (points > 100000) fail("Drawing is too detailed");
    for (const point of stroke["points"]) {
      if (
        !isObject(point) ||
        !isNumberIn(point["x"], 0, 1200) ||
        !isNumberIn(point["y"], 0, 800) ||
        !isNumberIn(point["p"], 0, 1)
      ) {
        fail("Invalid drawing point");
      }
    }
  }
}

function checkAttachment(a: unknown): asserts a is Attachment {
  const valid =
    isObject(a) &&
    isResourceId(a["id"]) &&
    isResourceId(a["note"]) &&
    isText(a["name"], 240, 1) &&
    !isBlank(a["name"]) &&
    !hasControl(a["name"]) &&
    !/[/\\]/.test(a["name"]) &&
    isText(a["mime"], 120) &&
    /^[\w.+-]+\/[\w.+-]+$/.test(a["mime"]) &&
    isText(a["added"], 40) &&
    Number.isSafeInteger(a["size"]) &&
    isNumberIn(a["size"], 1, MAX_ATTACHMENT_BYTES) &&
    isText(a["data"], 11184812) &&
    a["data"].length % 4 === 0 &&
    BASE64.test(a["data"]) &&
    decodedLength(a["data"]) === a["size"];
  if (!valid) fail("Invalid attachment (maximum 8 MiB per file)");
  if (a["ink"] !== undefined) {
    if (a["mime"] !== "image/png") fail("Invalid drawing");
    checkInk(a["ink"]);
  }
}

function utf8Length(text: string): number {
  let bytes = text.length;
  for (let i = 0; i < text.length; i++) {
    const code = text.charCodeAt(i);
    if (code < 0x80) continue;
    // Two more bytes for most of the BMP, one for U+0080..U+07FF; a surrogate pair
    // counts 4 in all over its two code units.
    bytes += code < 0x800 ? 1 : code >= 0xd800 && code < 0xe000 ? 1 : 2;
  }
  return bytes;
}

/** Checks a notebook in the order the messages are defined; throws the first failure. */
export function checkNotebook(notebook: unknown): void {
  if (
    !isObject(notebook) ||
    !Array.isArray(notebook["attachments"]) ||
    notebook["attachments"].length > 1000 ||
    !Array.isArray(notebook["history"]) ||
    notebook["history"].length > 400 ||
    !Array.isArray(notebook["templates"]) ||
    notebook["templates"].length > 100 ||
    !Array.isArray(notebook["views"]) ||
    notebook["views"].length > 100 ||
    (notebook["bookmarks"] !== undefined && !Array.isArray(notebook["bookmarks"]))
  ) {
    fail("Invalid notebook resources");
  }
  if (notebook["bookmarks"] !== undefined) checkBookmarks(notebook["bookmarks"] as unknown[]);

  const attachments = notebook["attachments"] as unknown[];
  for (const a of attachments) checkAttachment(a);
  const seen = new Set<string>();
  let total = 0;
  for (const a of attachments as Attachment[]) {
    if (seen.has(a.id)) fail("Duplicate attachment");
    seen.add(a.id);
  }
  for (const a of attachments as Attachment[]) total += a.size;
  if (total > MAX_ATTACHMENTS_TOTAL) fail("Attachments exceed the 32 MiB vault allowance. Remove an attachment first.");

  let historyBytes = 0;
  for (const r of notebook["history"] as unknown[]) {
    if (
      !isObject(r) ||
      !isResourceId(r["id"]) ||
      !isResourceId(r["note"]) ||
      !isText(r["title"], 1000) ||
      !isText(r["body"], 500000) ||
      !isText(r["at"], 40)
    ) {
      fail("Invalid revision");
    }
    historyBytes += utf8Length(r["body"]);
  }
  if (historyBytes > MAX_HISTORY_BYTES) fail("History exceeds its allowance");

  for (const t of notebook["templates"] as unknown[]) {
    if (!isObject(t) || !isResourceId(t["id"]) || !isText(t["name"], 100, 1) || isBlank(t["name"]) || !isText(t["body"], 500000)) {
      fail("Invalid template");
    }
  }

  for (const v of notebook["views"] as unknown[]) {
    if (
      !isObject(v) ||
      !isResourceId(v["id"]) ||
      !isText(v["name"], 100, 1) ||
      isBlank(v["name"]) ||
      !isText(v["query"], 1000) ||
      !isText(v["folder"], 150) ||
      typeof v["pinned"] !== "boolean" ||
      (v["bookmarked"] !== undefined && typeof v["bookmarked"] !== "boolean") ||
      !["updated", "created", "title"].includes(v["sort"] as string)
    ) {
      fail("Invalid saved view");
    }
  }
}
