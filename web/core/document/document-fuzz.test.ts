import { describe, expect, it } from "vitest";
import { generateVault } from "../../../bench/generate-vault";
import { type VaultDocument, VaultFormatError, validateDocument } from "./document";

const MESSAGES = new Set([
  "Invalid Kora vault",
  "Invalid meta: seedVersion must be a whole number",
  "Invalid meta: rev must be a whole number",
  "Invalid meta: origin must be text",
  "Invalid meta: writes must be a whole number",
  "Invalid meta: nested too deeply",
  "Invalid preferences: nested too deeply",
  "Invalid record",
  "Invalid folder order",
  "A note can have up to 100 properties",
  "Give each property a unique name, up to 80 characters",
  "Enter a valid property value",
  "Invalid body",
  "Invalid notebook resources",
  "Keep up to 500 bookmarks",
  "Invalid bookmark",
  "Invalid bookmark field",
  "Name the bookmark group",
  "Invalid bookmark target",
  "Invalid heading bookmark",
  "Enter a search before bookmarking it",
  "Bookmark groups cannot contain themselves or exceed 12 levels",
  "Invalid attachment (maximum 8 MiB per file)",
  "Invalid drawing",
  "Invalid stroke",
  "Invalid drawing point",
  "Drawing is too detailed",
  "Duplicate attachment",
  "Attachments exceed the 32 MiB vault allowance. Remove an attachment first.",
  "Invalid revision",
  "History exceeds its allowance",
  "Invalid template",
  "Invalid saved view",
]);

function rich(seed: number): VaultDocument {
  const doc = generateVault(seed, { records: 60, bodies: 12, markdown: 6000 });
  const note = doc.recs.find((r) => r["body"])!;
  note["body"] = { ...(note["body"] as object), properties: [{ id: "p", name: "Due", type: "date", value: "2026-03-14" }] };
  doc.recs.push({
    ...doc.recs[0]!,
    id: "place:home",
    type: "place",
    slug: "home",
    folder: "folder:wiki-places",
    tag: "home",
    kind: "Home",
    address: "",
    color: "green",
    sharedMeters: false,
    units: [],
    readings: [],
    utilitiesToTenant: false,
    monthlyBills: [],
  });
  doc.notebook = {
    attachments: [{ id: "a1", note: note.id, name: "ink.png", mime: "image/png", added: "", size: 3, data: "AAAA", ink: [{ color: "#000000", width: 3, points: [{ x: 1, y: 2, p: 0.5 }] }] }],
    history: [{ id: "r1", note: note.id, title: "T", body: "old", at: "2026-03-14T09:00:00" }],
    templates: [{ id: "t1", name: "Week", body: "" }],
    views: [{ id: "v1", name: "Open", query: "x", folder: "", pinned: true, sort: "updated" }],
    bookmarks: [
      { id: "g", parent: null, label: "Group", kind: "group" },
      { id: "n", parent: "g", label: "", kind: "note", target: note.id },
      { id: "s", parent: null, label: "", kind: "search", query: "plan", pinned: false },
    ],
  };
  return doc;
}

const WEIRD: unknown[] = [
  null,
  undefined,
  0,
  -1,
  1.5,
  NaN,
  Infinity,
  "",
  " ",
  "x",
  "note:x",
  "2026-02-30",
  "--02-29",
  "x".repeat(600_000),
  true,
  false,
  [],
  [null],
  ["x", "y", "z"],
  {},
  { id: 1 },
  Object.create(null),
];

describe("validateDocument under random damage", () => {
  const originals = [1, 2, 3].map(rich);

  it("either accepts a damaged document or names what is wrong with one of its own messages", () => {
    let seed = 12345;
    const rnd = (n: number) => {
      seed = (Math.imul(seed, 1103515245) + 12345) >>> 0;
      return seed % n;
    };
    const outcomes = new Map<string, number>();
    for (let round = 0; round < 400; round++) {
      const doc = structuredClone(originals[round % 3]) as unknown as Record<string, unknown>;
      for (let hits = 1 + rnd(3); hits > 0; hits--) {
        // Walk down to a random container, then replace, add or delete one member of it.
        let container: unknown = doc;
        for (let depth = rnd(6); depth > 0; depth--) {
          const keys = container && typeof container === "object" ? Object.keys(container) : [];
          const next = keys.length ? (container as Record<string, unknown>)[keys[rnd(keys.length)]!] : undefined;
          if (!next || typeof next !== "object") break;
          container = next;
        }
        if (!container || typeof container !== "object") continue;
        const target = container as Record<string, unknown>;
        const keys = Object.keys(target);
        const key = keys.length && rnd(5) ? keys[rnd(keys.length)]! : ["id", "type", "title", "parent", "zz", "0"][rnd(6)]!;
        if (rnd(6) === 0) delete target[key];
        else target[key] = WEIRD[rnd(WEIRD.length)];
      }
      let outcome = "valid";
      try {
        validateDocument(doc);
      } catch (error) {
        expect(error).toBeInstanceOf(VaultFormatError);
        const message = (error as Error).message;
        outcome = message.startsWith("Invalid record: ") ? "Invalid record: …" : message;
        if (outcome !== "Invalid record: …") expect(MESSAGES).toContain(message);
        else expect(message).toMatch(/^Invalid record: (unknown type .*|[^;]+(; [^;]+){0,2})$/s);
      }
      outcomes.set(outcome, (outcomes.get(outcome) ?? 0) + 1);
    }
    // The damage reaches far enough to meet many different rules.
    expect(outcomes.size).toBeGreaterThan(8);
  });

  it("accepts the undamaged documents", () => {
    for (const doc of originals) expect(validateDocument(doc)).toBe(doc);
  });
});
