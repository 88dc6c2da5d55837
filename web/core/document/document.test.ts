import { describe, expect, it } from "vitest";
import { defaultDocument } from "./default-document";
import { type VaultDocument, loadDocument, validateDocument } from "./document";
import type { VaultRecord } from "../records/records";

const STAMPS = {
  aliases: [],
  archived: null,
  created: "2026-03-14T09:00:00",
  createdBy: "manual",
  updated: "2026-03-14T09:00:00",
  updatedBy: "manual",
};

const note = (id: string, extra: Record<string, unknown> = {}): VaultRecord => ({
  id,
  type: "item",
  slug: id.replace(":", "-"),
  title: "A note",
  ...STAMPS,
  body: { folder: "folder:notes-inbox" },
  ...extra,
});

const person = (extra: Record<string, unknown> = {}): VaultRecord => ({
  id: "person:ana",
  type: "person",
  slug: "ana",
  title: "Ana Novak",
  ...STAMPS,
  folder: "folder:wiki-people",
  handle: "ana",
  tags: [],
  ...extra,
});

/** The default document with these records appended. */
function docWith(...recs: VaultRecord[]): VaultDocument {
  const doc = defaultDocument();
  return { ...doc, recs: [...doc.recs, ...recs] };
}

function messageOf(doc: unknown): string {
  try {
    validateDocument(doc);
  } catch (error) {
    return (error as Error).message;
  }
  return "valid";
}

describe("validateDocument: the document", () => {
  const base = defaultDocument();
  it.each<[string, unknown]>([
    ["not an object", []],
    ["null", null],
    ["version 1", { ...base, version: 1 }],
    ["20001 records", { ...base, recs: Array.from({ length: 20001 }, (_, i) => note(`note:${i}`)) }],
    ["bodies not a list", { ...base, bodies: {} }],
    ["activity missing", { ...base, activity: undefined }],
    ["schemaVersion 3", { ...base, meta: { ...base.meta, schemaVersion: 3 } }],
    ["meta missing", { ...base, meta: undefined }],
    ["prefs missing", { ...base, prefs: undefined }],
    ["prefs a list", { ...base, prefs: [] }],
  ])("%s: Invalid Kora vault", (_, doc) => {
    expect(messageOf(doc)).toBe("Invalid Kora vault");
  });

  it("passes a valid document through unchanged", () => {
    const doc = docWith(note("note:a"));
    doc.bodies.push(["note:a", "# A note"]);
    const text = JSON.stringify(doc);
    expect(validateDocument(doc)).toBe(doc);
    expect(JSON.stringify(doc)).toBe(text);
  });
});

describe("validateDocument: records", () => {
  it.each<[string, VaultRecord[], string]>([
    ["a record that is not an object", ["x" as unknown as VaultRecord], "Invalid record"],
    ["a record without a slug", [{ ...note("note:a"), slug: undefined as unknown as string }], "Invalid record"],
    ["two records with one id", [note("note:a"), note("note:a")], "Invalid record"],
    [
      "a folder order with a repeated id",
      [{ ...note("note:a"), type: "folder", zelnoOrder: ["note:b", "note:b"] }],
      "Invalid folder order",
    ],
    ["a folder order with a bad id", [{ ...note("note:a"), type: "folder", zelnoOrder: ["no id"] }], "Invalid folder order"],
    ["an unknown type", [{ ...note("note:a"), type: "widget" }], "Invalid record: unknown type widget"],
    [
      "a done status without done",
      [note("todo:a", { body: undefined, task: { status: "done", done: null } })],
      "Invalid record: task.status: status done must match done",
    ],
    [
      "done set on an open task",
      [note("todo:a", { body: undefined, task: { status: "todo", done: "2026-03-14T10:00:00" } })],
      "Invalid record: task.status: status done must match done",
    ],
    [
      "a birthday that is no date",
      [person({ birthday: "--02-30" })],
      "Invalid record: birthday: isn't a date (write 2026-03-14, or --03-14 without the year)",
    ],
    [
      "two primary emails",
      [person({ emails: [{ value: "a@x.si", pref: true }, { value: "b@x.si", pref: true }] })],
      "Invalid record: emails: only one entry can be primary",
    ],
    [
      "101 properties",
      [note("note:a", { body: { folder: "folder:notes-inbox", properties: Array(101).fill({}) } })],
      "A note can have up to 100 properties",
    ],
    [
      "two properties named alike",
      [
        note("note:a", {
          body: {
            folder: "folder:notes-inbox",
            properties: [
              { id: "p1", name: "Status", type: "text", value: "" },
              { id: "p2", name: " status ", type: "text", value: "" },
            ],
          },
        }),
      ],
      "Give each property a unique name, up to 80 characters",
    ],
    [
      "a property date that does not exist",
      [note("note:a", { body: { folder: "folder:notes-inbox", properties: [{ id: "p", name: "Due", type: "date", value: "2026-02-30" }] } })],
      "Enter a valid property value",
    ],
  ])("%s", (_, recs, message) => {
    expect(messageOf(docWith(...recs))).toBe(message);
  });

  it("reports the first three issues with dotted paths", () => {
    const bad = note("note:a", { slug: "", archived: "yesterday", created: 5, body: { folder: "nowhere" } });
    const message = messageOf(docWith(bad));
    expect(message).toMatch(/^Invalid record: slug: [^;]+; archived: [^;]+; created: [^;]+$/);
  });

  it("names nested paths with dots and indexes", () => {
    const message = messageOf(docWith(person({ emails: [{ value: "" }] })));
    expect(message).toMatch(/^Invalid record: emails\.0\.value: /);
  });

  it("admits members it does not name", () => {
    const doc = docWith(note("note:a", { extra: { any: [1] }, body: { folder: "folder:notes-inbox", colour: "x" } }));
    expect(messageOf(doc)).toBe("valid");
  });
});

describe("validateDocument: bodies", () => {
  it.each<[string, unknown]>([
    ["a pair of three", ["note:a", "x", "y"]],
    ["an unknown id", ["note:zz", "x"]],
    ["a body of 500001 characters", ["note:a", "x".repeat(500001)]],
    ["a text that is not a string", ["note:a", 5]],
  ])("%s: Invalid body", (_, pair) => {
    const doc = docWith(note("note:a"));
    doc.bodies.push(pair as [string, string]);
    expect(messageOf(doc)).toBe("Invalid body");
  });

  it("accepts a body of 500000 characters", () => {
    const doc = docWith(note("note:a"));
    doc.bodies.push(["note:a", "x".repeat(500000)]);
    expect(messageOf(doc)).toBe("valid");
  });
});

/** A value `levels` deep, arrays and objects in turn. */
function nested(levels: number): unknown {
  let value: unknown = 1;
  for (let i = 0; i < levels; i++) value = i % 2 ? { v: value } : [value];
  return value;
}

describe("validateDocument: meta and preferences", () => {
  const base = defaultDocument();
  const withMeta = (meta: Record<string, unknown>) => ({ ...base, meta: { ...base.meta, ...meta } });
  const withPrefs = (prefs: Record<string, unknown>) => ({ ...base, prefs });

  it.each<[string, string, unknown]>([
    ["preferences nested 5000 deep", "Invalid preferences: nested too deeply", withPrefs({ theme: "dark", deep: nested(5000) })],
    ["preferences nested 100000 deep", "Invalid preferences: nested too deeply", withPrefs({ deep: nested(100_000) })],
    ["a preference one level over the bound", "Invalid preferences: nested too deeply", withPrefs({ deep: nested(33) })],
    ["a preference at the bound", "valid", withPrefs({ deep: nested(32), list: [[1], { a: [] }] })],
    ["an unknown meta member nested too deeply", "Invalid meta: nested too deeply", withMeta({ extra: nested(40) })],
    ["unknown meta members within the bound", "valid", withMeta({ extra: nested(32), note: "x" })],
    ["rev as text", "Invalid meta: rev must be a whole number", withMeta({ rev: "x" })],
    ["a negative rev", "Invalid meta: rev must be a whole number", withMeta({ rev: -1 })],
    ["a fractional rev", "Invalid meta: rev must be a whole number", withMeta({ rev: 1.5 })],
    ["writes as a number in text", "Invalid meta: writes must be a whole number", withMeta({ writes: "3" })],
    ["a null seedVersion", "Invalid meta: seedVersion must be a whole number", withMeta({ seedVersion: null })],
    ["a numeric origin", "Invalid meta: origin must be text", withMeta({ origin: 5 })],
    ["a schemaVersion of 4 as text", "Invalid Kora vault", withMeta({ schemaVersion: "4" })],
    ["a stored vault without seedVersion and origin", "valid", { ...base, meta: { schemaVersion: 4, rev: 3, writes: 3 } }],
  ])("%s: %s", (_, message, doc) => {
    expect(messageOf(doc)).toBe(message);
  });

  it("refuses to load preferences nested 5000 deep, as a restored backup would hold them", () => {
    const text = JSON.stringify(base).replace('"prefs":{}', `"prefs":{"deep":${"[".repeat(5000)}${"]".repeat(5000)}}`);
    expect(() => loadDocument(JSON.parse(text))).toThrow("Invalid preferences: nested too deeply");
  });
});

describe("loadDocument", () => {
  it("drops unusable recent and usage preferences and keeps the rest", () => {
    const doc = { ...defaultDocument(), prefs: { recent: Array(101).fill("note:a"), usage: { "note:a": "3" }, theme: "dark" } };
    const { document, upgraded } = loadDocument(doc);
    expect(upgraded).toBe(false);
    expect(document.prefs).toEqual({ theme: "dark" });
    expect(doc.prefs.recent).toHaveLength(101);
  });

  it.each([
    [{ recent: ["note:a"], usage: { "note:a": 2 } }],
    [{ recent: [], usage: {} }],
  ])("keeps usable preferences %j", (prefs) => {
    expect(loadDocument({ ...defaultDocument(), prefs }).document.prefs).toEqual(prefs);
  });

  it.each<[string, unknown]>([
    ["recent of numbers", { recent: [1] }],
    ["usage as a list", { usage: [1] }],
    ["usage with an infinite count", { usage: { a: Infinity } }],
  ])("drops %s", (_, prefs) => {
    expect(loadDocument({ ...defaultDocument(), prefs }).document.prefs).toEqual({});
  });

  it("moves a stored top-level Daily folder under the root, unlocked and without its role", () => {
    const stored = defaultDocument(true);
    // As an older edition stored it: the legacy folders side by side, the root titled Inbox.
    const legacy = {
      ...stored,
      recs: stored.recs.map((r) => (r.type === "folder" && r["tree"] === "notes" ? { ...r, parent: null, ...(r.id === "folder:notes-daily" ? { role: "daily", locked: true } : {}), ...(r.id === "folder:notes-inbox" ? { title: "Inbox" } : {}) } : r)),
    };
    const text = JSON.stringify(legacy);
    const { document } = loadDocument(legacy);
    const daily = document.recs.find((r) => r.id === "folder:notes-daily")!;
    expect(daily).toMatchObject({ parent: "folder:notes-inbox", locked: false, updated: "2026-10-19T00:00:00" });
    expect(daily).not.toHaveProperty("role");
    expect(document.recs.find((r) => r.id === "folder:notes-inbox")).toMatchObject({ title: "Vault", parent: null });
    expect(document.recs.find((r) => r.id === "folder:wiki-places")).toMatchObject({ parent: null });
    expect(JSON.stringify(legacy)).toBe(text);
  });

  it("loads Notes folders whose parents form a cycle without walking round it", () => {
    const doc = defaultDocument();
    const loop = (id: string, parent: string): VaultRecord => ({
      ...doc.recs[0]!,
      id,
      slug: id.slice(7),
      title: id,
      role: undefined,
      locked: false,
      parent,
    });
    const withLoop = { ...doc, recs: [...doc.recs, loop("folder:a", "folder:b"), loop("folder:b", "folder:a")] };
    expect(loadDocument(withLoop).document.recs.find((r) => r.id === "folder:a")).toMatchObject({ parent: "folder:b" });
  });

  it("returns a document already in order as it is", () => {
    const doc = defaultDocument();
    expect(loadDocument(doc).document).toBe(doc);
  });
});

describe("loadDocument: version 1", () => {
  const v1 = (items: unknown[]) => ({ version: 1, items });
  const item = (id: string, extra: Record<string, unknown> = {}) => ({
    id,
    done: false,
    title: `Item ${id}`,
    body: `Body ${id}`,
    updated: "2026-03-14T09:30:00Z",
    ...extra,
  });

  it("turns items into notes, one new folder per unknown folder name", () => {
    const { document, upgraded } = loadDocument(
      v1([item("a", { folder: "Recipes" }), item("b", { folder: "Recipes" }), item("c", { folder: "Ideas" }), item("d", { folder: "Inbox" })]),
    );
    expect(upgraded).toBe(true);
    const folders = document.recs.filter((r) => r.type === "folder" && r.title === "Recipes");
    expect(folders).toEqual([
      expect.objectContaining({ id: "folder:import-a", slug: "import-a", dir: "recipes", tree: "notes", parent: "folder:notes-inbox", locked: false }),
    ]);
    const folderOf = (id: string) => (document.recs.find((r) => r.id === id)!["body"] as { folder: string }).folder;
    expect(folderOf("item:a")).toBe("folder:import-a");
    expect(folderOf("item:b")).toBe("folder:import-a");
    expect(folderOf("item:c")).toBe("folder:notes-ideas");
    expect(folderOf("item:d")).toBe("folder:notes-inbox");
    expect(document.bodies).toContainEqual(["item:b", "Body b"]);
    const a = document.recs.find((r) => r.id === "item:a")!;
    expect(a).toMatchObject({ type: "item", slug: "item-a-a", title: "Item a", createdBy: "manual" });
    expect(a.created).toMatch(/^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}$/);
    // All legacy Notes folders end up inside the root.
    expect(document.recs.find((r) => r.id === "folder:notes-daily")).toMatchObject({ parent: "folder:notes-inbox", locked: false });
  });

  it.each<[string, unknown, string]>([
    ["not version 1", { version: 3, items: [] }, "Invalid vault"],
    ["items missing", { version: 1 }, "Invalid vault"],
    ["10001 items", v1(Array.from({ length: 10001 }, (_, i) => item(`i${i}`))), "Invalid vault"],
    ["an item without an id", v1([item("")]), "Invalid item"],
    ["a repeated id", v1([item("a"), item("a")]), "Invalid item"],
    ["done missing", v1([item("a", { done: undefined })]), "Invalid item"],
    ["a folder that is not text", v1([item("a", { folder: 3 })]), "Invalid field"],
    ["a title of 1001 characters", v1([item("a", { title: "x".repeat(1001) })]), "Invalid field"],
    ["a blank title", v1([item("a", { title: "  " })]), "Invalid item"],
    ["an unreadable update time", v1([item("a", { updated: "soon" })]), "Invalid item"],
  ])("refuses %s", (_, input, message) => {
    expect(() => loadDocument(input)).toThrow(message);
  });
});
