import { describe, expect, it } from "vitest";
import { buildVaultState } from "../state/vault-state";
import { slugify, uniqueSlug } from "./slug";
import type { VaultRecord } from "./records";
import { normaliseText } from "./text";

describe("normaliseText", () => {
  it.each([
    ["  Čas   za\tkavo ", "cas za kavo"],
    ["Straße", "strasse"],
    ["Łódź", "lodz"],
    ["ØRESUND", "oresund"],
    ["Đuro", "duro"],
    ["Crème\u00a0Brûlée", "creme brulee"],
  ])("%j → %j", (input, expected) => {
    expect(normaliseText(input)).toBe(expected);
  });
});

describe("slugify", () => {
  it.each([
    ["Ærø & Đakovo — Zürich", "ro-dakovo-zurich"],
    ["?!… — ###", "untitled"],
    ["", "untitled"],
    ["Meeting notes 2026", "meeting-notes-2026"],
    ["--Already--dashed--", "already-dashed"],
  ])("%j → %j", (input, expected) => {
    expect(slugify(input)).toBe(expected);
  });

  it("cuts long titles without a trailing dash", () => {
    const slug = slugify("word ".repeat(20));
    expect(slug.length).toBeLessThanOrEqual(60);
    expect(slug).not.toMatch(/-$/);
    expect(slugify("abcd efgh", 5)).toBe("abcd");
  });
});

const rec = (id: string, type: string, slug: string, extra: Record<string, unknown> = {}): VaultRecord => ({
  id,
  type,
  slug,
  title: slug,
  aliases: [],
  archived: null,
  created: "2026-01-01",
  createdBy: "manual",
  updated: "2026-01-01",
  updatedBy: "manual",
  ...extra,
});

function stateOf(recs: VaultRecord[]) {
  return buildVaultState(recs, [], 0);
}

describe("uniqueSlug", () => {
  const state = stateOf([
    rec("note:a", "item", "plan"),
    rec("note:b", "item", "plan-2"),
    rec("note:c", "item", "other", { body: { folder: "folder:x", slug: "meeting" } }),
    rec("person:p", "person", "ana"),
    rec("project:q", "project", "garden"),
  ]);

  it.each([
    ["item", "plan", null, "plan-3"],
    ["item", "plan", "note:a", "plan"],
    ["item", "meeting", null, "meeting-2"],
    ["item", "", null, "untitled"],
    ["org", "ana", null, "ana-2"],
    ["person", "garden", null, "garden"],
    ["topic", "plan", null, "plan"],
  ])("a %s based on %j (own id %s) gets %j", (type, base, own, expected) => {
    expect(uniqueSlug(state, type, base, own)).toBe(expected);
  });
});
