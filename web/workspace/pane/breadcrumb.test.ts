import { describe, expect, it } from "vitest";
import { buildVaultState, defaultDocument, type VaultRecord } from "../../core/index";
import { breadcrumb, type PaneView } from "./breadcrumb";

const STAMP = "2026-03-01T09:00:00";

function rec(id: string, type: string, title: string | null, extra: Record<string, unknown> = {}): VaultRecord {
  const slug = id.slice(id.indexOf(":") + 1);
  return { id, type, slug, title, aliases: [], archived: null, created: STAMP, createdBy: "manual", updated: STAMP, updatedBy: "manual", ...extra };
}

const folder = (slug: string, title: string | null, parent: string) =>
  rec(`folder:${slug}`, "folder", title, { tree: "notes", parent: `folder:${parent}`, dir: slug, locked: false });
const note = (slug: string, title: string, folderSlug: string, own?: string) =>
  rec(`item:${slug}`, "item", title, { body: { folder: `folder:${folderSlug}`, ...(own === undefined ? {} : { title: own }) } });

const doc = defaultDocument();
const untitledRoot = doc.recs.map((r) => (r.id === "folder:notes-inbox" ? { ...r, title: null } : r));
const recs = [
  ...doc.recs,
  folder("ideas", "Ideas", "notes-inbox"),
  folder("garden", "Garden", "ideas"),
  note("plan", "Plan", "garden"),
  note("top", "Top", "notes-inbox"),
  note("blank", "", "notes-inbox"),
  note("renamed", "Old name", "ideas", "New name"),
  note("lost", "Lost", "gone"),
];
const state = buildVaultState(recs, [], 1);

const VAULT = { label: "Vault", href: "#/notes/f/notes-inbox" };
const IDEAS = { label: "Ideas", href: "#/notes/f/ideas" };
const GARDEN = { label: "Garden", href: "#/notes/f/garden" };

describe("breadcrumb", () => {
  it.each<[string, PaneView, object[]]>([
    ["a New tab page", { kind: "new-tab" }, [{ label: "New tab" }]],
    ["anything else", { kind: "other" }, [{ label: "Notes" }]],
    ["a note deep in folders", { kind: "note", id: "item:plan" }, [VAULT, IDEAS, GARDEN, { label: "Plan" }]],
    ["a note in the root", { kind: "note", id: "item:top" }, [VAULT, { label: "Top" }]],
    ["a note without a title", { kind: "note", id: "item:blank" }, [VAULT, { label: "Untitled" }]],
    ["a note with a title of its own body", { kind: "note", id: "item:renamed" }, [VAULT, IDEAS, { label: "New name" }]],
    ["a note whose folder is gone", { kind: "note", id: "item:lost" }, [{ label: "Lost" }]],
    ["a note that is gone", { kind: "note", id: "item:nothing" }, [{ label: "Notes" }]],
    ["a folder", { kind: "folder", id: "folder:garden" }, [VAULT, IDEAS, { label: "Garden" }]],
    ["the root folder", { kind: "folder", id: "folder:notes-inbox" }, [{ label: "Vault" }]],
    ["a record that is no folder", { kind: "folder", id: "item:plan" }, [{ label: "Notes" }]],
  ])("%s", (_name, view, expected) => {
    expect(breadcrumb(state, view)).toEqual(expected);
  });

  it('calls a folder without a title "Vault"', () => {
    const bare = buildVaultState([...untitledRoot, folder("ideas", "Ideas", "notes-inbox"), note("top", "Top", "notes-inbox")], [], 1);
    expect(breadcrumb(bare, { kind: "note", id: "item:top" })).toEqual([VAULT, { label: "Top" }]);
    expect(breadcrumb(bare, { kind: "folder", id: "folder:notes-inbox" })).toEqual([{ label: "Vault" }]);
  });
});
