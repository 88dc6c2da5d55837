import { describe, expect, it } from "vitest";
import { buildVaultState, type VaultRecord } from "../../core/index";
import { note, rec } from "../../core/ops/test-vault";
import { linkSuggestions } from "./link-suggestions";

const ARCHIVED = { archived: "2026-03-02T09:00:00" };

function vault(...records: VaultRecord[]) {
  return buildVaultState(records, [], 1);
}

const state = vault(
  note("item:budget", "folder:inbox", { title: "Budget" }),
  note("item:home", "folder:inbox", { title: "Old name", body: { folder: "folder:inbox", title: "Home budget" } }),
  note("item:old", "folder:inbox", { title: "Budgie", ...ARCHIVED }),
  note("item:bracket", "folder:inbox", { title: "Budget [draft]" }),
  note("item:bar", "folder:inbox", { title: "Budget | 2026" }),
  note("item:long", "folder:inbox", { title: `Budget ${"x".repeat(200)}` }),
  rec("topic:rebudget", "topic", { title: "Rebudgeting" }),
  rec("todo:t", "item", { title: "Budget call", task: { status: "todo", done: null } }),
  rec("person:ana", "person", { title: "Ana Novak", handle: "ana" }),
  rec("person:bor", "person", { title: "Bor Kos", handle: "anabor" }),
  rec("org:acme", "org", { title: "Acme", handle: "acme" }),
  rec("person:gone", "person", { title: "Ana Old", handle: "anaold", ...ARCHIVED }),
  rec("project:garden", "project", { title: "Garden", tag: "vrt" }),
  rec("place:home", "place", { title: "Vrtec", tag: "vrtec" }),
);

const labels = (text: string) => linkSuggestions(state, text, "item:budget")?.rows.map((row) => row.label);

describe("linkSuggestions", () => {
  it("offers notes and pages by score, then a row that links a new note", () => {
    const found = linkSuggestions(state, "see [[bud", "item:budget");
    expect(found).toMatchObject({ kind: "[[", query: "bud", from: 4 });
    expect(found?.rows).toEqual([
      { label: "Budget", meta: "Note", insert: "[[Budget]]", icon: "page" },
      { label: "Home budget", meta: "Note", insert: "[[Home budget]]", icon: "page" },
      { label: "Rebudgeting", meta: "Wiki page", insert: "[[Rebudgeting]]", icon: "page" },
      { label: "Create note 'bud'", meta: "", insert: "[[bud]]", icon: "plus" },
    ]);
  });

  it.each([
    ["an empty `[[` lists pages without a creation row", "[[", ["Acme", "Ana Novak", "Bor Kos", "Budget", "Garden", "Home budget", "Rebudgeting"]],
    ["a blank `[[` query makes no creation row", "[[  ", ["Acme", "Ana Novak", "Bor Kos", "Budget", "Garden", "Home budget", "Rebudgeting"]],
    ["`@` matches title or handle, the better one counting", "@ana", ["Ana Novak", "Bor Kos", "Create person 'Ana'"]],
    ["`@` finds organizations", "@ac", ["Acme", "Create person 'Ac'"]],
    ["`#` offers projects and places by tag, then both creation rows", "#vrt", ["Garden", "Vrtec", "Create project 'Vrt'", "Create place 'Vrt'"]],
    ["an empty `@` makes no creation row", "@", ["Acme", "Ana Novak", "Bor Kos"]],
    ["a `[[` query with a bar makes no creation row", "[[a|b", []],
  ])("%s", (_name, text, expected) => {
    expect(labels(text)).toEqual(expected);
  });

  it("carries what a creation row makes", () => {
    const rows = linkSuggestions(state, "#čebele", undefined)?.rows ?? [];
    expect(rows.map((row) => row.create)).toEqual([
      { type: "project", title: "Čebele" },
      { type: "place", title: "Čebele" },
    ]);
    expect(linkSuggestions(state, "x @ana", undefined)?.rows[0]).toEqual({ label: "Ana Novak", meta: "@ana", insert: "@ana", icon: "person" });
  });

  it("keeps seven rows, best first, labels in Slovenian order", () => {
    const many = vault(...["Čaj", "Cvet", "Dom", "Ćup", "Zima", "Šola", "Sonce", "Žaga", "Ab"].map((title, i) => note(`item:n${i}`, "folder:inbox", { title })));
    expect(linkSuggestions(many, "[[", undefined)?.rows.map((row) => row.label)).toEqual(["Ab", "Cvet", "Čaj", "Ćup", "Dom", "Sonce", "Šola"]);
    const rows = linkSuggestions(many, "[[o", undefined)?.rows.map((row) => row.label);
    expect(rows).toEqual(["Dom", "Sonce", "Šola", "Create note 'o'"]);
  });

  it("is null when the text asks for nothing", () => {
    expect(linkSuggestions(state, "plain", undefined)).toBeNull();
  });
});
