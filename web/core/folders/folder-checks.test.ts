import { describe, expect, it } from "vitest";
import { folder } from "../ops/test-vault";
import { folderState } from "./folder-fixture";
import { deleteCheck, moveCheck, nameCheck, renameCheck, typeCheck, uniqueDir, uniqueName } from "./folder-checks";

const state = folderState();

describe("nameCheck", () => {
  it.each<[string, string | null, string, string | undefined, string | null]>([
    ["a free name", "folder:root", "Plans", undefined, null],
    ["blanks only", "folder:root", "  \t ", undefined, "Name can't be empty."],
    ["a slash", "folder:root", "a/b", undefined, "Folder names can't contain /."],
    ["a sibling's name in another case", "folder:root", "  IDEAS ", undefined, "A folder called Ideas exists here."],
    ["a sibling's name without its accent", "folder:root", "cebele", undefined, "A folder called Čebele exists here."],
    ["its own name", "folder:root", "ideas", "folder:ideas", null],
    ["a name used one level down", "folder:root", "Deep", undefined, null],
    ["a top wiki name", null, "own", undefined, "A folder called Own exists here."],
  ])("%s", (_, parent, name, own, expected) => {
    expect(nameCheck(state, parent, name, own)).toBe(expected);
  });

  it("only counts siblings of the parent's tree", () => {
    const mixed = folderState([folder("folder:stray", { title: "Stray", tree: "wiki", parent: "folder:root" })]);
    expect(nameCheck(mixed, "folder:root", "Stray")).toBeNull();
  });
});

describe("uniqueDir and uniqueName", () => {
  it("makes the slug free among siblings of the tree", () => {
    const plans = folderState([
      folder("folder:p1", { title: "Plan", parent: "folder:root", dir: "plan" }),
      folder("folder:p2", { title: "Plan!", parent: "folder:root", dir: "plan-2" }),
    ]);
    expect(uniqueDir(plans, "folder:root", "notes", "Plan?")).toBe("plan-3");
    expect(uniqueDir(plans, "folder:root", "notes", "Plan", "folder:p1")).toBe("plan");
    expect(uniqueDir(plans, "folder:root", "wiki", "Plan")).toBe("plan");
    expect(uniqueDir(plans, "folder:ideas", "notes", "Plan")).toBe("plan");
  });

  it("adds 2, 3 and so on to a taken name", () => {
    const taken = folderState([folder("folder:i2", { title: "Ideas 2", parent: "folder:root", dir: "ideas-2" })]);
    expect(uniqueName(taken, "folder:root", "Ideas")).toBe("Ideas 3");
    expect(uniqueName(taken, "folder:root", "Fresh")).toBe("Fresh");
    expect(uniqueName(taken, "folder:root", "Ideas", "folder:ideas")).toBe("Ideas");
    expect(uniqueName(taken, "folder:root", "a/b")).toBe("a/b");
  });
});

describe("rename, delete and move checks", () => {
  it.each<[string, string, string | null, string | null]>([
    ["a plain folder", "folder:ideas", null, null],
    ["a missing folder", "folder:gone", "Folder not found.", "Folder not found."],
    ["a note", "note:a", "Folder not found.", "Folder not found."],
    ["a locked folder with a role", "folder:meet", "Meeting notes land here.", "Meeting notes land here."],
    ["the root", "folder:root", "Captures land here.", "Captures land here."],
    ["a locked folder without a role", "folder:safe", "This folder is locked.", "This folder is locked."],
    ["a bound folder", "folder:bound", "Belongs to Roof. Rename the project instead.", "Belongs to Roof. Delete the project instead."],
  ])("%s", (_, id, rename, del) => {
    expect(renameCheck(state, id)).toBe(rename);
    expect(deleteCheck(state, id)).toBe(del);
  });

  it.each<[string, string, string | null, string | null]>([
    ["into a sibling", "folder:ideas", "folder:cesta", null],
    ["a locked folder", "folder:meet", "folder:ideas", "Meeting notes land here."],
    ["a bound folder", "folder:bound", "folder:ideas", "Belongs to Roof. It moves with it."],
    ["to no parent", "folder:ideas", null, "Folders live inside Notes or Wiki."],
    ["into a missing folder", "folder:ideas", "folder:gone", "Target folder not found."],
    ["into a note", "folder:ideas", "note:a", "Target folder not found."],
    ["into the wiki", "folder:ideas", "folder:w-own", "Folders stay in Notes."],
    ["a wiki folder into Notes", "folder:w-sub", "folder:ideas", "Folders stay in Wiki."],
    ["into itself", "folder:ideas", "folder:ideas", "A folder can't move into itself."],
    ["into its own subfolder", "folder:ideas", "folder:deep", "A folder can't move into itself."],
    ["where it is", "folder:deep", "folder:ideas", "Already here."],
    ["next to a namesake", "folder:deep", "folder:root", null],
  ])("move %s", (_, id, parent, expected) => {
    expect(moveCheck(state, id, parent)).toBe(expected);
  });

  it("moves no folder next to one of the same name", () => {
    const twin = folderState([folder("folder:twin", { title: "deep", parent: "folder:cesta", dir: "deep" })]);
    expect(moveCheck(twin, "folder:twin", "folder:ideas")).toBe("A folder called Deep exists here.");
  });
});

describe("typeCheck", () => {
  it.each<[string, string, string, string | null]>([
    ["a note in Notes", "note", "folder:deep", null],
    ["a note in the root", "note", "folder:root", null],
    ["a note in the wiki", "note", "folder:w-own", "Notes stay in Notes."],
    ["a topic in Notes", "topic", "folder:ideas", "Wiki pages stay in the Wiki."],
    ["a topic in a wiki folder", "topic", "folder:w-sub", null],
    ["a topic under People", "topic", "folder:w-orgs", "Wiki pages go in Business, Places, Topics or your own folders."],
    ["a person in People", "person", "folder:w-people", null],
    ["an organisation in People", "org", "folder:w-people", "Organizations live in People › Organizations."],
    ["a person elsewhere", "person", "folder:w-own", "People live in People."],
    ["a place without its home", "place", "folder:w-own", "Home folder missing."],
    ["anything in a missing folder", "note", "folder:gone", "Folder not found."],
  ])("%s", (_, type, folderId, expected) => {
    expect(typeCheck(state, type, folderId)).toBe(expected);
  });
});
