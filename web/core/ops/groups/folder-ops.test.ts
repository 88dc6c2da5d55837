import { describe, expect, it } from "vitest";
import { folderState } from "../../folders/folder-fixture";
import type { VaultRecord } from "../../records/records";
import type { VaultState } from "../../state/vault-state";
import { AT, folder, note, Runner } from "../test-vault";
import type { Actor, OpArgs, OpResult } from "../types";

const WIKI_AGENT: Actor = { who: "agent/wiki" };
const LATER = "2026-03-14T11:00:00";

const texts = (result: OpResult) => result.activity.map((a) => [a.verb, a.subject, a.text]);
const bodyFolder = (state: VaultState, id: string) => (state.get(id)?.["body"] as { folder?: string } | undefined)?.folder;

function refusal(state: VaultState, op: string, args: OpArgs, actor?: Actor): unknown {
  const runner = new Runner(state);
  try {
    runner.run(op, args, actor);
  } catch (error) {
    expect(runner.state).toBe(state);
    const { code, message, field, hint } = error as { code: string; message: string; field?: string; hint?: string };
    return { code, message, ...(field === undefined ? {} : { field }), ...(hint === undefined ? {} : { hint }) };
  }
  throw new Error(`${op} was not refused`);
}

describe("folder.create", () => {
  it("puts a Notes folder without parent inside Vault", () => {
    const runner = new Runner(folderState());
    const result = runner.run("folder.create", { id: "folder:new", tree: "notes", title: "  Trips \t 2026 " });
    expect(runner.state.get("folder:new")).toEqual({
      id: "folder:new",
      type: "folder",
      slug: "new",
      title: "Trips 2026",
      aliases: [],
      archived: null,
      tree: "notes",
      parent: "folder:root",
      dir: "trips-2026",
      locked: false,
      created: AT,
      updated: AT,
      createdBy: "sorvel@mac",
      updatedBy: "sorvel@mac",
    });
    expect(texts(result)).toEqual([["created", "folder:new", "Created folder Trips 2026"]]);
    expect(result.toast).toEqual({ text: "Created folder Trips 2026", undo: true });
    expect(result.nav).toBe("#/notes/f/new");
  });

  it("gives sibling folders Plan and Plan! the directory names plan and plan-2", () => {
    const runner = new Runner(folderState());
    runner.run("folder.create", { id: "folder:p1", tree: "notes", parent: "folder:ideas", title: "Plan" });
    runner.run("folder.create", { id: "folder:p2", tree: "notes", parent: "folder:ideas", title: "Plan!" });
    expect([runner.state.get("folder:p1")?.["dir"], runner.state.get("folder:p2")?.["dir"]]).toEqual(["plan", "plan-2"]);
  });

  it("puts a wiki folder without parent at the top of the wiki", () => {
    const runner = new Runner(folderState());
    runner.run("folder.create", { id: "folder:w-new", tree: "wiki", title: "Recipes" }, WIKI_AGENT);
    expect(runner.state.get("folder:w-new")).toMatchObject({ tree: "wiki", parent: null, dir: "recipes" });
  });

  it.each<[string, OpArgs, unknown]>([
    [
      "a name taken in another case",
      { title: "IDEAS" },
      { code: "duplicate-title", message: "A folder called Ideas exists here.", field: "title", hint: "IDEAS 2" },
    ],
    ["a blank name", { title: " \n " }, { code: "invalid", message: "Name can't be empty.", field: "title" }],
    ["a name with a slash", { title: "a/b" }, { code: "invalid", message: "Folder names can't contain /.", field: "title" }],
    ["another tree", { tree: "todo" }, { code: "invalid", message: "Pick Notes or Wiki" }],
    ["an id of another type", { id: "note:x" }, { code: "invalid", message: "Bad folder id" }],
    ["a missing parent", { parent: "folder:gone" }, { code: "not-found", message: "folder not found" }],
    ["a note as parent", { parent: "note:a" }, { code: "not-found", message: "folder not found" }],
    ["a wiki parent", { parent: "folder:w-own" }, { code: "invalid", message: "Folders stay in Notes." }],
    ["an id in use", { id: "folder:ideas", title: "Fresh" }, { code: "invalid", message: "folder:ideas already exists" }],
  ])("refuses %s", (_, args, expected) => {
    expect(refusal(folderState(), "folder.create", { id: "folder:new", tree: "notes", title: "Fresh", ...args })).toEqual(expected);
  });
});

describe("folder.rename", () => {
  it("changes the title only", () => {
    const runner = new Runner(folderState());
    const before = runner.state.get("folder:ideas") as VaultRecord;
    const result = runner.run("folder.rename", { id: "folder:ideas", title: " Big   ideas " });
    expect(result.changes).toEqual([
      { kind: "rec", id: "folder:ideas", before, after: { ...before, title: "Big ideas", updated: AT, updatedBy: "sorvel@mac" } },
    ]);
    expect(texts(result)).toEqual([["renamed", "folder:ideas", "Renamed folder Ideas to Big ideas"]]);
    expect(result.toast).toEqual({ text: "Renamed to Big ideas", undo: true });
  });

  it("does nothing for the same title, and takes a change of case", () => {
    const runner = new Runner(folderState());
    const same = runner.run("folder.rename", { id: "folder:ideas", title: "Ideas " });
    expect([same.changes, same.toast, same.activity]).toEqual([[], undefined, []]);
    runner.run("folder.rename", { id: "folder:ideas", title: "IDEAS" });
    expect(runner.state.get("folder:ideas")?.title).toBe("IDEAS");
  });

  it.each<[string, OpArgs, unknown]>([
    ["a missing folder", { id: "folder:gone" }, { code: "not-found", message: "folder not found" }],
    ["a note", { id: "note:a" }, { code: "not-found", message: "folder not found" }],
    ["a locked folder", { id: "folder:meet" }, { code: "locked", message: "Meeting notes land here.", field: "title" }],
    ["a bound folder", { id: "folder:bound" }, { code: "locked", message: "Belongs to Roof. Rename the project instead.", field: "title" }],
    ["a sibling's name", { title: "čebele" }, { code: "duplicate-title", message: "A folder called Čebele exists here.", field: "title", hint: "čebele 2" }],
    ["a blank name", { title: "" }, { code: "invalid", message: "Name can't be empty.", field: "title" }],
  ])("refuses %s", (_, args, expected) => {
    expect(refusal(folderState(), "folder.rename", { id: "folder:ideas", title: "Fresh", ...args })).toEqual(expected);
  });
});

describe("folder.move", () => {
  it("moves a folder with a directory name free among its new siblings", () => {
    const runner = new Runner(folderState([folder("folder:x", { title: "Other deep", parent: "folder:cesta", dir: "deep" })]));
    const result = runner.run("folder.move", { id: "folder:deep", parent: "folder:cesta" });
    expect(runner.state.get("folder:deep")).toMatchObject({ parent: "folder:cesta", dir: "deep-2", title: "Deep", updated: AT });
    expect(texts(result)).toEqual([["moved", "folder:deep", "Moved folder Deep to Cesta"]]);
    expect(result.toast).toEqual({ text: "Moved Deep to Cesta", undo: true });
  });

  it.each<[string, OpArgs, unknown]>([
    ["to where it is", { parent: "folder:ideas" }, { code: "invalid", message: "Already here.", field: "parent" }],
    ["into itself", { id: "folder:ideas", parent: "folder:deep" }, { code: "locked", message: "A folder can't move into itself.", field: "parent" }],
    ["a locked folder", { id: "folder:meet" }, { code: "locked", message: "Meeting notes land here.", field: "parent" }],
    ["into a missing folder", { parent: "folder:gone" }, { code: "locked", message: "Target folder not found.", field: "parent" }],
    ["without a parent", { parent: null }, { code: "locked", message: "Folders live inside Notes or Wiki.", field: "parent" }],
    ["into the wiki", { parent: "folder:w-own" }, { code: "locked", message: "Folders stay in Notes.", field: "parent" }],
  ])("refuses %s", (_, args, expected) => {
    expect(refusal(folderState(), "folder.move", { id: "folder:deep", parent: "folder:cesta", ...args })).toEqual(expected);
  });
});

describe("folder.delete", () => {
  const holding = () =>
    folderState([
      note("note:x", "folder:cesta", { title: "Xeno" }),
      folder("folder:x1", { title: "Ideas", parent: "folder:cesta", dir: "ideas" }),
      folder("folder:x2", { title: "Cesta", parent: "folder:cesta", dir: "cesta" }),
      note("note:y", "folder:x1", { title: "Inner" }),
    ]);

  it("moves its note and folders up, names made free there, and deletes nothing else", () => {
    const runner = new Runner(holding());
    const before = runner.state;
    const result = runner.run("folder.delete", { id: "folder:cesta" });
    expect(runner.state.get("folder:cesta")).toBeUndefined();
    // The subfolder called like the deleted folder keeps its name; the other one gets a free one.
    expect(runner.state.get("folder:x1")).toMatchObject({ parent: "folder:root", title: "Ideas 2", dir: "ideas-2", updated: AT });
    expect(runner.state.get("folder:x2")).toMatchObject({ parent: "folder:root", title: "Cesta", dir: "cesta" });
    expect(bodyFolder(runner.state, "note:x")).toBe("folder:root");
    expect(runner.state.get("note:x")?.updated).toBe(before.get("note:x")?.updated);
    expect(bodyFolder(runner.state, "note:y")).toBe("folder:x1");
    expect(runner.state.recs.size).toBe(before.recs.size - 1);
    expect(texts(result)).toEqual([["deleted", "folder:cesta", "Delete Cesta. Its 1 note and 2 folders move to Vault."]]);
    expect(result.toast).toEqual({ text: "Deleted folder Cesta", undo: true });
    expect(result.nav).toBe("#/notes/f/root");
  });

  it("undo gives back the folder, the names and the places", () => {
    const runner = new Runner(holding());
    const before = runner.state;
    const deleted = runner.run("folder.delete", { id: "folder:cesta" });
    const undone = runner.run("undo", { txId: deleted.txId }, undefined, LATER);
    expect(undone.toast).toEqual({ text: "Undone: Deleted folder Cesta", undo: false });
    expect(runner.state.get("folder:cesta")).toEqual(before.get("folder:cesta"));
    for (const id of ["folder:x1", "folder:x2"]) {
      const { title, parent, dir } = before.get(id) as VaultRecord;
      expect(runner.state.get(id)).toMatchObject({ title, parent, dir });
    }
    expect(bodyFolder(runner.state, "note:x")).toBe("folder:cesta");
    expect(bodyFolder(runner.state, "note:y")).toBe("folder:x1");
  });

  it.each<[string, VaultRecord[], string]>([
    ["an empty folder", [], "Deleted folder Cesta"],
    ["a title holding ?", [note("note:x", "folder:cesta")], "Delete Why? Later. Its 1 note moves to Vault."],
  ])("logs %s", (_, extra, text) => {
    const runner = new Runner(folderState(extra, { "folder:cesta": { title: text.includes("Why") ? "Why? Later" : "Cesta" } }));
    expect(texts(runner.run("folder.delete", { id: "folder:cesta" }))).toEqual([["deleted", "folder:cesta", text]]);
  });

  it("moves a top wiki folder's pages to Topics and its folders to the top", () => {
    const runner = new Runner(folderState());
    const result = runner.run("folder.delete", { id: "folder:w-own" }, WIKI_AGENT);
    expect(["topic:c", "topic:d", "topic:z"].map((id) => runner.state.get(id)?.["folder"])).toEqual(Array(3).fill("folder:w-topics"));
    expect(runner.state.get("folder:w-sub")).toMatchObject({ parent: null, title: "Sub" });
    expect(texts(result)).toEqual([["deleted", "folder:w-own", "Delete Own. Its 3 pages move to Wiki › Topics and its 1 folder to Wiki."]]);
    expect(result.nav).toBe("#/wiki");
  });

  it.each<[string, string, Record<string, Record<string, unknown>>, unknown]>([
    ["the root", "folder:root", {}, { code: "locked", message: "Captures land here." }],
    ["a bound folder", "folder:bound", {}, { code: "locked", message: "Belongs to Roof. Delete the project instead." }],
    ["a missing folder", "folder:gone", {}, { code: "locked", message: "Folder not found." }],
    [
      "a top folder with pages and nowhere to put them",
      "folder:w-own",
      { "folder:w-topics": { role: undefined, locked: true } },
      { code: "invalid", message: "No folder to move the pages to" },
    ],
  ])("refuses %s", (_, id, replace, expected) => {
    expect(refusal(folderState([], replace), "folder.delete", { id }, WIKI_AGENT)).toEqual(expected);
  });
});

describe("page.move", () => {
  it("moves a note without stamping it", () => {
    const runner = new Runner(folderState());
    const before = runner.state.get("note:a") as VaultRecord;
    const result = runner.run("page.move", { ids: "note:a", folder: "folder:cesta" });
    expect(result.changes).toEqual([
      { kind: "rec", id: "note:a", before, after: { ...before, body: { folder: "folder:cesta" } } },
    ]);
    expect(texts(result)).toEqual([["moved", "note:a", "Moved Alpha to Cesta"]]);
    expect(result.toast).toEqual({ text: "Moved Alpha to Cesta", undo: true });
  });

  it("moves folders and pages together, skipping those already there", () => {
    const runner = new Runner(folderState([folder("folder:x", { title: "Deep2", parent: "folder:cesta", dir: "deep" })]));
    const result = runner.run("page.move", { ids: ["note:a", "folder:deep", "folder:x", "note:a"], folder: "folder:cesta" });
    expect(runner.state.get("folder:deep")).toMatchObject({ parent: "folder:cesta", dir: "deep-2", updated: AT });
    expect(texts(result)).toEqual([
      ["moved", "note:a", "Moved Alpha to Cesta"],
      ["moved", "folder:deep", "Moved Deep to Cesta"],
    ]);
    expect(result.toast).toEqual({ text: "Moved 2 pages to Cesta", undo: true });
  });

  it("skips a folder already in the target instead of refusing the selection", () => {
    const runner = new Runner(folderState());
    const result = runner.run("page.move", { ids: ["folder:deep", "note:d"], folder: "folder:ideas" });
    expect(bodyFolder(runner.state, "note:d")).toBe("folder:ideas");
    expect(texts(result)).toEqual([["moved", "note:d", "Moved Delta to Ideas"]]);
    expect(result.toast).toEqual({ text: "Moved Delta to Ideas", undo: true });
  });

  it("changes nothing when everything is already there", () => {
    const state = folderState();
    const runner = new Runner(state);
    const result = runner.run("page.move", { ids: ["folder:deep", "note:a"], folder: "folder:ideas" });
    expect([result.changes, result.toast, runner.state]).toEqual([[], undefined, state]);
  });

  it("moves a wiki page by its folder member", () => {
    const runner = new Runner(folderState());
    runner.run("page.move", { ids: ["topic:c"], folder: "folder:w-sub" }, WIKI_AGENT);
    expect(runner.state.get("topic:c")?.["folder"]).toBe("folder:w-sub");
  });

  it.each<[string, OpArgs, unknown]>([
    ["a missing target", { folder: "folder:gone" }, { code: "not-found", message: "folder not found" }],
    ["an empty list", { ids: [] }, { code: "invalid", message: "Nothing to move" }],
    ["no ids", { ids: undefined }, { code: "invalid", message: "Nothing to move" }],
    ["a todo", { ids: ["note:a", "todo:t"] }, { code: "invalid", message: "Only pages and folders move between folders" }],
    ["a missing entry", { ids: ["note:gone"] }, { code: "not-found", message: "Record not found" }],
    ["a note into the wiki", { folder: "folder:w-own" }, { code: "locked", message: "Notes stay in Notes." }],
    ["a folder into itself", { ids: ["folder:ideas"], folder: "folder:deep" }, { code: "locked", message: "A folder can't move into itself." }],
    ["a locked folder", { ids: ["folder:meet"] }, { code: "locked", message: "Meeting notes land here." }],
    ["a bound folder", { ids: ["folder:bound"] }, { code: "locked", message: "Belongs to Roof. It moves with it." }],
    [
      "a folder next to one of its name",
      { ids: ["folder:deep"], folder: "folder:root", extra: true },
      { code: "locked", message: "A folder called deep exists here." },
    ],
  ])("refuses %s", (_, { extra, ...args }, expected) => {
    const state = folderState(extra ? [folder("folder:x", { title: "deep", parent: "folder:root", dir: "deep" })] : []);
    expect(refusal(state, "page.move", { ids: ["note:a"], folder: "folder:cesta", ...args })).toEqual(expected);
  });
});

describe("zelno.tree.place", () => {
  const order = (state: VaultState, id: string) => state.get(id)?.["zelnoOrder"];

  it.each<[string, OpArgs, string[]]>([
    ["after the last entry", { id: "note:a", after: "note:c" }, ["folder:deep", "note:b", "note:c", "note:a"]],
    ["before the first entry", { id: "note:c", before: "folder:deep" }, ["note:c", "folder:deep", "note:b", "note:a"]],
    ["at the end without an anchor", { id: "folder:deep" }, ["note:b", "note:a", "note:c", "folder:deep"]],
    ["after the entry below it", { id: "note:b", after: "note:a" }, ["folder:deep", "note:a", "note:b", "note:c"]],
  ])("places an entry %s, in the folder's current tree order", (_, args, expected) => {
    // The stored order lists an entry that is gone; the written one does not.
    const runner = new Runner(folderState([], { "folder:ideas": { zelnoOrder: ["note:gone", "folder:deep"] } }));
    const before = runner.state.get("folder:ideas");
    const result = runner.run("zelno.tree.place", { folder: "folder:ideas", ...args });
    expect(order(runner.state, "folder:ideas")).toEqual(expected);
    expect(runner.state.get("folder:ideas")?.updated).toBe(before?.updated);
    expect(result.toast?.undo).toBe(true);
  });

  it("moves an entry from another folder first and takes it out of that folder's order", () => {
    const runner = new Runner(folderState([], { "folder:deep": { zelnoOrder: ["note:d"] } }));
    const result = runner.run("zelno.tree.place", { id: "note:d", folder: "folder:ideas", before: "note:b" });
    expect(bodyFolder(runner.state, "note:d")).toBe("folder:ideas");
    expect(order(runner.state, "folder:deep")).toEqual([]);
    expect(order(runner.state, "folder:ideas")).toEqual(["folder:deep", "note:d", "note:b", "note:a", "note:c"]);
    expect(texts(result)).toEqual([
      ["moved", "note:d", "Moved Delta to Ideas"],
      ["moved", "note:d", "Placed Delta in Ideas"],
    ]);
    expect(result.toast).toEqual({ text: "Reorganized Delta", undo: true });
  });

  it("reorders a folder among its siblings", () => {
    const runner = new Runner(folderState());
    const result = runner.run("zelno.tree.place", { id: "folder:ideas", folder: "folder:root", before: "folder:cesta" });
    expect((order(runner.state, "folder:root") as string[]).slice(0, 2)).toEqual(["folder:ideas", "folder:cesta"]);
    expect(texts(result)).toEqual([["moved", "folder:ideas", "Placed Ideas in Vault"]]);
  });

  it.each<[string, OpArgs, Record<string, Record<string, unknown>>, unknown]>([
    ["an anchor gone meanwhile", { after: "note:gone" }, {}, { code: "conflict", message: "The destination changed. Try dragging again." }],
    ["both anchors", { before: "note:b", after: "note:c" }, {}, { code: "invalid", message: "Invalid placement" }],
    ["an archived note", { id: "note:old" }, {}, { code: "invalid", message: "Invalid placement" }],
    ["a wiki folder", { folder: "folder:w-own" }, {}, { code: "invalid", message: "Pick a Notes folder" }],
    ["an archived folder", {}, { "folder:ideas": { archived: "2026-03-02T09:00:00" } }, { code: "invalid", message: "Pick a Notes folder" }],
    ["a missing entry", { id: "note:gone" }, {}, { code: "invalid", message: "Pick a Notes folder" }],
    ["a todo", { id: "todo:t" }, {}, { code: "invalid", message: "Only notes and folders can move" }],
    ["a locked folder", { id: "folder:meet", folder: "folder:root" }, {}, { code: "invalid", message: "Meeting notes land here." }],
    ["a folder into itself", { id: "folder:ideas", folder: "folder:deep" }, {}, { code: "invalid", message: "A folder can't move into itself." }],
    ["a wiki page", { id: "topic:c" }, {}, { code: "invalid", message: "Wiki pages stay in the Wiki." }],
  ])("refuses %s", (_, args, replace, expected) => {
    expect(refusal(folderState([], replace), "zelno.tree.place", { id: "note:a", folder: "folder:ideas", ...args })).toEqual(expected);
  });
});
