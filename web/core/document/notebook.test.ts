import { describe, expect, it } from "vitest";
import { checkNotebook } from "./notebook";

const empty = () => ({ attachments: [] as unknown[], history: [] as unknown[], templates: [] as unknown[], views: [] as unknown[] });

const file = (extra: Record<string, unknown> = {}) => ({
  id: "att1",
  note: "note:a",
  name: "photo.png",
  mime: "image/png",
  added: "2026-03-14T09:00:00",
  size: 3,
  data: "AAAA",
  ...extra,
});

const stroke = (extra: Record<string, unknown> = {}) => ({
  color: "#2F6fde",
  width: 5,
  points: [{ x: 0, y: 800, p: 0.5 }],
  ...extra,
});

const group = (id: string, parent: string | null, label = "Group") => ({ id, parent, label, kind: "group" });
const noteMark = (id: string, parent: string | null) => ({ id, parent, label: "", kind: "note", target: "note:a" });

function messageOf(notebook: unknown): string {
  try {
    checkNotebook(notebook);
  } catch (error) {
    return (error as Error).message;
  }
  return "valid";
}

describe("checkNotebook", () => {
  const with_ = (extra: Record<string, unknown>) => ({ ...empty(), ...extra });
  const nested = (levels: number) =>
    Array.from({ length: levels }, (_, i) => group(`g${i}`, i === 0 ? null : `g${i - 1}`));

  it.each<[string, string, unknown]>([
    ["an empty notebook", "valid", empty()],
    ["a full set of valid resources", "valid", with_({
      attachments: [file(), file({ id: "att2", ink: [stroke()] })],
      history: [{ id: "r1", note: "note:a", title: "A", body: "čaš", at: "2026-03-14T09:00:00" }],
      templates: [{ id: "t1", name: "Weekly", body: "## Week" }],
      views: [{ id: "v1", name: "Open", query: "is:open", folder: "", pinned: false, sort: "title" }],
      bookmarks: [group("g", null), noteMark("n", "g"), { id: "s", parent: null, label: "", kind: "search", query: "", pinned: true }],
    })],
    ["no views", "Invalid notebook resources", { attachments: [], history: [], templates: [] }],
    ["101 templates", "Invalid notebook resources", with_({ templates: Array(101).fill({}) })],
    ["bookmarks that are no list", "Invalid notebook resources", with_({ bookmarks: {} })],
    ["501 bookmarks", "Keep up to 500 bookmarks", with_({ bookmarks: Array(501).fill({}) })],
    ["a bookmark of unknown kind", "Invalid bookmark", with_({ bookmarks: [{ ...group("g", null), kind: "tag" }] })],
    ["two bookmarks with one id", "Invalid bookmark", with_({ bookmarks: [group("g", null), group("g", null)] })],
    ["a label with a control character", "Invalid bookmark", with_({ bookmarks: [group("g", null, "a\u0007")] })],
    ["a group with a target", "Invalid bookmark field", with_({ bookmarks: [{ ...group("g", null), target: "note:a" }] })],
    ["a group without a name", "Name the bookmark group", with_({ bookmarks: [group("g", null, "  ")] })],
    ["a note bookmark without a record id", "Invalid bookmark target", with_({ bookmarks: [{ ...noteMark("n", null), target: "a" }] })],
    ["a heading bookmark without a heading", "Invalid heading bookmark", with_({ bookmarks: [{ ...noteMark("h", null), kind: "heading", heading: "" }] })],
    ["an empty search", "Enter a search before bookmarking it", with_({ bookmarks: [{ id: "s", parent: null, label: "", kind: "search", query: " ", pinned: true, bookmarked: false }] })],
    ["a group inside itself", "Bookmark groups cannot contain themselves or exceed 12 levels", with_({ bookmarks: [group("g", "g")] })],
    ["two groups inside each other", "Bookmark groups cannot contain themselves or exceed 12 levels", with_({ bookmarks: [group("a", "b"), group("b", "a")] })],
    ["a bookmark inside a note bookmark", "Bookmark groups cannot contain themselves or exceed 12 levels", with_({ bookmarks: [noteMark("n", null), noteMark("m", "n")] })],
    ["a bookmark inside a missing group", "Bookmark groups cannot contain themselves or exceed 12 levels", with_({ bookmarks: [noteMark("m", "gone")] })],
    ["a note under twelve groups", "valid", with_({ bookmarks: [...nested(12), noteMark("n", "g11")] })],
    ["a note under thirteen groups", "Bookmark groups cannot contain themselves or exceed 12 levels", with_({ bookmarks: [...nested(13), noteMark("n", "g12")] })],
    ["an attachment over 8 MiB", "Invalid attachment (maximum 8 MiB per file)", with_({ attachments: [file({ size: 8388609 })] })],
    ["a size that does not match the data", "Invalid attachment (maximum 8 MiB per file)", with_({ attachments: [file({ size: 2 })] })],
    ["data that is not Base64", "Invalid attachment (maximum 8 MiB per file)", with_({ attachments: [file({ data: "AA=A" })] })],
    ["three padding characters", "Invalid attachment (maximum 8 MiB per file)", with_({ attachments: [file({ data: "A===", size: 1 })] })],
    ["a name with a slash", "Invalid attachment (maximum 8 MiB per file)", with_({ attachments: [file({ name: "a/b.png" })] })],
    ["a padded attachment", "valid", with_({ attachments: [file({ data: "AAA=", size: 2 })] })],
    ["ink on a file that is not a PNG", "Invalid drawing", with_({ attachments: [file({ mime: "image/jpeg", ink: [] })] })],
    ["a stroke of width 31", "Invalid stroke", with_({ attachments: [file({ ink: [stroke({ width: 31 })] })] })],
    ["a stroke colour by name", "Invalid stroke", with_({ attachments: [file({ ink: [stroke({ color: "red" })] })] })],
    ["a point beyond the sheet", "Invalid drawing point", with_({ attachments: [file({ ink: [stroke({ points: [{ x: 1201, y: 0, p: 0 }] })] })] })],
    ["100001 points", "Drawing is too detailed", with_({ attachments: [file({ ink: Array.from({ length: 11 }, () => stroke({ points: Array(10000).fill({ x: 1, y: 1, p: 1 }) })) })] })],
    ["two attachments with one id", "Duplicate attachment", with_({ attachments: [file(), file()] })],
    ["attachments over 32 MiB", "Attachments exceed the 32 MiB vault allowance. Remove an attachment first.", with_({ attachments: Array.from({ length: 5 }, (_, i) => file({ id: `a${i}`, size: 7_000_002, data: "A".repeat(9_333_336) })) })],
    ["a revision without a note", "Invalid revision", with_({ history: [{ id: "r", title: "", body: "", at: "" }] })],
    ["history over 4 MiB", "History exceeds its allowance", with_({ history: Array.from({ length: 9 }, (_, i) => ({ id: `r${i}`, note: "note:a", title: "", body: "x".repeat(480_000), at: "" })) })],
    ["a template with a blank name", "Invalid template", with_({ templates: [{ id: "t", name: " ", body: "" }] })],
    ["a view sorted by size", "Invalid saved view", with_({ views: [{ id: "v", name: "V", query: "", folder: "", pinned: false, sort: "size" }] })],
  ])("%s: %s", (_, message, notebook) => {
    expect(messageOf(notebook)).toBe(message);
  });

  it("counts history in UTF-8 bytes", () => {
    // 1,400,000 characters of three bytes each: 4.2 MB.
    const history = Array.from({ length: 3 }, (_, i) => ({ id: `r${i}`, note: "note:a", title: "", body: "€".repeat(466_667), at: "" }));
    expect(messageOf({ ...empty(), history })).toBe("History exceeds its allowance");
    expect(messageOf({ ...empty(), history: history.slice(0, 2) })).toBe("valid");
  });
});
