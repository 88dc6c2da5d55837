import { describe, expect, it } from "vitest";
import { buildVaultState } from "../../core/index";
import { note, rec } from "../../core/ops/test-vault";
import { createChoices, resolveReference, type ReferenceNode } from "./references";

const state = buildVaultState(
  [
    note("item:plan", "folder:inbox", { title: "Garden plan", aliases: ["Beds"], body: { folder: "folder:inbox", title: "Garden plan 2026" } }),
    rec("person:ana", "person", { title: "Ana Novak", handle: "ana", tags: [] }),
    rec("person:kos", "person", { title: "Kos & Kos", handle: "kos", tags: [] }),
    rec("org:acme", "org", { title: "Acme Corporation", handle: "acme" }),
  ],
  [],
  1,
);

const wikilink = (target: string, label?: string): ReferenceNode => ({
  t: "wikilink",
  target,
  key: `page:${target.toLowerCase()}`,
  ...(label === undefined ? {} : { label }),
});
const mention = (handle: string): ReferenceNode => ({ t: "mention", handle, key: `person:${handle}` });
const invoice: ReferenceNode = { t: "invoice", no: 7, year: 2025, raw: "7/25", key: "invoice:7/2025" };

describe("references in the reading view", () => {
  it.each([
    ["a note found by an alias shows its body's title", wikilink("Beds"), false, { kind: "link", href: "#/notes/plan", ref: "item:plan", text: "Garden plan 2026" }],
    ["a label wins over the title", wikilink("Beds", "the beds"), false, { kind: "link", text: "the beds" }],
    ["a person's first word, unless the title has an ampersand", mention("kos"), false, { kind: "link", text: "@Kos & Kos" }],
    ["an organisation without a short name shows its title", mention("acme"), false, { kind: "link", href: "#/people/acme", text: "@Acme Corporation" }],
    ["a missing page is a broken link to the notes", wikilink("Seeds", "seed list"), false, { kind: "broken", href: "#/notes", target: "Seeds", text: "seed list" }],
    ["read-only, it is its text", wikilink("Seeds", "seed list"), true, { kind: "text", text: "seed list" }],
    ["a missing number is text even where links are broken", invoice, false, { kind: "text", text: "7/25" }],
  ])("%s", (_name, node, readonly, expected) => {
    expect(resolveReference(node, state, readonly)).toMatchObject(expected);
  });

  it.each([
    ["#/notes", "zelno notes", ["Create note 'zelno notes'"], [{ type: "note", title: "zelno notes" }]],
    ["#/people", "@žiga-k", ["Create person 'Žiga-k'"], [{ type: "person", title: "Žiga-k" }]],
    [
      "#/wiki",
      "#attic",
      ["Create project 'Attic'", "Create place 'Attic'"],
      [
        { type: "project", title: "Attic" },
        { type: "place", title: "Attic" },
      ],
    ],
    ["#/elsewhere", "x", [], []],
  ])("a broken link to %s named %s offers %j", (href, target, labels, args) => {
    const choices = createChoices(href, target);
    expect(choices.map((c) => c.label)).toEqual(labels);
    expect(choices.map((c) => c.args)).toEqual(args);
    expect(choices.every((c) => c.op === "page.create")).toBe(true);
  });
});
