import { describe, expect, it } from "vitest";
import { formatSheetAddress, parseSheetAddress, sheetKindTitle, type SheetArgsInput } from "./sheet-address";

describe("sheet address", () => {
  // Text as it stands in the parameter, and what it reads as.
  it.each<[string, string, Record<string, string>]>([
    ["settings", "settings", {}],
    ["todo/item:01hx", "todo", { id: "item:01hx" }],
    ["todo/new=1;day=2026-03-14", "todo", { new: "1", day: "2026-03-14" }],
    ["person/", "person", {}],
    ["event/a/b", "event", { id: "a/b" }],
    ["todo/title=a%3Bb%3Dc%25d", "todo", { title: "a;b=c%d" }],
    ["todo/item%3Ax%3Dy", "todo", { id: "item:x=y" }],
    ["todo/t=%C5%BEaba", "todo", { t: "žaba" }],
    // A bad escape stays as typed.
    ["todo/t=100%;u=%zz;v=%C5", "todo", { t: "100%", u: "%zz", v: "%C5" }],
    ["todo/a=1;;flag", "todo", { a: "1", flag: "" }],
  ])("%s reads as its kind and arguments", (text, kind, args) => {
    expect(parseSheetAddress(text)).toEqual({ kind, args });
  });

  // Arguments, the text they are written as, and (when it differs) what reads back.
  it.each<[SheetArgsInput, string, Record<string, string>?]>([
    [{}, "project"],
    [{ id: "item:01hx" }, "project/item:01hx"],
    [{ new: "1", day: "2026-03-14" }, "project/new=1;day=2026-03-14"],
    [{ id: "item:a", tab: "notes" }, "project/id=item:a;tab=notes"],
    [{ id: "a=b;c" }, "project/a%3Db%3Bc"],
    [{ title: "50% off; then = more", "k;=": "v" }, "project/title=50%25 off%3B then %3D more;k%3B%3D=v"],
    [{ new: true, count: 3, gone: undefined, none: null }, "project/new=true;count=3", { new: "true", count: "3" }],
  ])("%j is written as %s and reads back", (args, text, readBack) => {
    expect(formatSheetAddress("project", args)).toBe(text);
    expect(parseSheetAddress(text)).toEqual({ kind: "project", args: readBack ?? args });
  });

  it.each([
    ["todo", "Todo"],
    ["new-note", "New note"],
    ["", ""],
  ])("the placeholder for %j is titled %j", (kind, title) => {
    expect(sheetKindTitle(kind)).toBe(title);
  });
});
