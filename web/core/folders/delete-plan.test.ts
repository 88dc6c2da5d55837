import { describe, expect, it } from "vitest";
import { folder, note, rec } from "../ops/test-vault";
import type { VaultRecord } from "../records/records";
import { deletePlan } from "./delete-plan";
import { folderState } from "./folder-fixture";
import { moveTargets } from "./move-targets";

const wiki = (id: string, extra: Record<string, unknown> = {}) => folder(id, { tree: "wiki", ...extra });
const topic = (id: string, folderId: string) => rec(id, "topic", { folder: folderId, sources: [] });

describe("deletePlan", () => {
  it.each<[string, VaultRecord[], string, string]>([
    ["an empty folder", [], "folder:cesta", "Delete Cesta?"],
    ["one note", [note("note:x", "folder:cesta")], "folder:cesta", "Delete Cesta? Its 1 note moves to Vault."],
    [
      "1 note and 2 folders",
      [note("note:x", "folder:cesta"), folder("folder:x1", { parent: "folder:cesta" }), folder("folder:x2", { parent: "folder:cesta" })],
      "folder:cesta",
      "Delete Cesta? Its 1 note and 2 folders move to Vault.",
    ],
    ["one folder", [folder("folder:x1", { parent: "folder:cesta" })], "folder:cesta", "Delete Cesta? Its 1 folder moves to Vault."],
    ["notes, archived ones too", [], "folder:ideas", "Delete Ideas? Its 4 notes and 1 folder move to Vault."],
    ["a wiki folder's pages", [topic("topic:x", "folder:w-sub")], "folder:w-sub", "Delete Sub? Its 1 page moves to Own."],
    [
      "a top wiki folder's pages and folders",
      [],
      "folder:w-own",
      "Delete Own? Its 3 pages move to Wiki › Topics and its 1 folder to Wiki.",
    ],
    ["a top wiki folder's folders", [wiki("folder:top", { title: "Top" }), wiki("folder:in", { parent: "folder:top" })], "folder:top", "Delete Top? Its 1 folder moves to Wiki."],
    ["a title holding ?", [note("note:x", "folder:q")], "folder:q", "Delete Why? Later? Its 1 note moves to Vault."],
  ])("%s", (_, extra, id, text) => {
    const state = folderState([folder("folder:q", { title: "Why? Later", parent: "folder:root" }), ...extra]);
    const plan = deletePlan(state, id);
    expect(plan?.text).toBe(text);
    expect(plan?.empty).toBe(text.indexOf("Its") < 0);
  });

  it("splits its text into the question and the sentence", () => {
    const state = folderState([folder("folder:q", { title: "Why? Later", parent: "folder:root" }), note("note:x", "folder:q")]);
    expect(deletePlan(state, "folder:q")).toMatchObject({
      question: "Delete Why? Later?",
      sentence: "Its 1 note moves to Vault.",
      pageDestination: "folder:root",
      folderDestination: "folder:root",
      pagesLabel: "Vault",
      foldersLabel: "Vault",
      empty: false,
    });
  });

  it("sends a top folder's pages to the tree's role folder, else to the first unlocked top folder", () => {
    const state = folderState();
    expect(deletePlan(state, "folder:w-own")).toMatchObject({ pageDestination: "folder:w-topics", folderDestination: null });
    const noTopics = folderState([], { "folder:w-topics": { role: undefined, locked: true } });
    expect(deletePlan(noTopics, "folder:w-own")).toMatchObject({ pageDestination: null, pagesLabel: "Wiki" });
    const spare = folderState([wiki("folder:w-a", { title: "Archive" })], { "folder:w-topics": { role: undefined } });
    expect(deletePlan(spare, "folder:w-own")).toMatchObject({ pageDestination: "folder:w-a", pagesLabel: "Wiki › Archive" });
  });

  it("lists the contents apart and has no plan for a record that is not a folder", () => {
    const plan = deletePlan(folderState(), "folder:ideas");
    expect(plan?.pages.map((r) => r.id)).toEqual(["note:a", "note:b", "note:c", "note:old"]);
    expect(plan?.subfolders.map((r) => r.id)).toEqual(["folder:deep"]);
    expect(deletePlan(folderState(), "note:a")).toBeNull();
  });
});

describe("moveTargets", () => {
  const paths = (state: ReturnType<typeof folderState>, ids: string[]) => moveTargets(state, ids).map((t) => t.path);

  it("offers a note every other Notes folder, by path", () => {
    expect(paths(folderState(), ["note:d"])).toEqual([
      "Vault",
      "Vault/Cesta",
      "Vault/Čebele",
      "Vault/Delo",
      "Vault/Ideas",
      "Vault/Meetings",
      "Vault/Roof",
      "Vault/Safe",
    ]);
  });

  it("offers a folder only where it may move, and a mixed selection what suits all", () => {
    expect(paths(folderState(), ["folder:ideas"])).toEqual(["Vault/Cesta", "Vault/Čebele", "Vault/Delo", "Vault/Meetings", "Vault/Roof", "Vault/Safe"]);
    expect(paths(folderState(), ["folder:deep", "note:a"])).toEqual(["Vault", "Vault/Cesta", "Vault/Čebele", "Vault/Delo", "Vault/Meetings", "Vault/Roof", "Vault/Safe"]);
  });

  it("gives each target its depth", () => {
    expect(moveTargets(folderState(), ["topic:z"]).map((t) => [t.path, t.depth])).toEqual([
      ["Own/Sub", 1],
      ["Topics", 0],
    ]);
  });

  it("offers nothing for entries that never move", () => {
    expect(moveTargets(folderState(), ["todo:t"])).toEqual([]);
    expect(moveTargets(folderState(), ["folder:root"])).toEqual([]);
    expect(moveTargets(folderState(), ["note:gone"])).toEqual([]);
    expect(moveTargets(folderState(), [])).toEqual([]);
  });
});
