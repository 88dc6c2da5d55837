import { describe, expect, it } from "vitest";
import { buildVaultState, type VaultRecord } from "../core/index";
import { folderRecords, folderState } from "../core/folders/folder-fixture";
import { folder, note, rec } from "../core/ops/test-vault";
import { bulkDeleteDialog, deleteBlock, deleteRequest } from "./delete-request";

const about = (id: string, target: string, title: string) => note(id, "folder:root", { title, links: { about: target } });

function vault(extra: VaultRecord[], bodies: [string, string][] = []) {
  return buildVaultState([...folderRecords(), ...extra], bodies, 1);
}

describe("deleteRequest for folders", () => {
  it.each<[string, VaultRecord[], string, ReturnType<typeof deleteRequest>]>([
    ["an empty folder goes at once", [], "folder:cesta", null],
    [
      "a folder with notes and a subfolder asks with the plan's question and sentence",
      [],
      "folder:ideas",
      { title: "Delete Ideas?", text: "Its 4 notes and 1 folder move to Vault.", text2: "Nothing is deleted except the folder.", confirm: "Delete folder", danger: true },
    ],
    [
      "a question mark inside the name stays in the title",
      [folder("folder:q", { title: "Why? Now", parent: "folder:root" }), note("note:q", "folder:q", { title: "Q" })],
      "folder:q",
      { title: "Delete Why? Now?", text: "Its 1 note moves to Vault.", text2: "Nothing is deleted except the folder.", confirm: "Delete folder", danger: true },
    ],
  ])("%s", (_, extra, id, expected) => {
    expect(deleteRequest(vault(extra), id)).toEqual(expected);
  });
});

describe("deleteRequest for records", () => {
  const event = (id: string, extra: Record<string, unknown> = {}) =>
    rec(id, "item", { title: "Standup", body: { folder: "folder:root" }, time: { start: "2026-03-02T09:00", source: "kora" }, ...extra });

  it.each<[string, VaultRecord[], [string, string][], string, ReturnType<typeof deleteRequest>]>([
    ["a note nothing points at goes at once", [], [], "note:a", null],
    ["an event whose note is only its heading goes at once", [event("item:ev")], [["item:ev", "# Standup\n\n"]], "item:ev", null],
    [
      "one linking page",
      [about("note:x", "note:a", "Xeno")],
      [],
      "note:a",
      {
        title: "Delete Alpha?",
        text: "1 page links here (Xeno); its link turns into broken links.",
        confirm: "Delete",
        danger: true,
        alt: { label: "Archive instead", value: "archive" },
      },
    ],
    [
      "more than three linking pages are cut short",
      ["P1", "P2", "P3", "P4"].map((t, i) => about(`note:p${i}`, "note:a", t)),
      [],
      "note:a",
      {
        title: "Delete Alpha?",
        text: "4 pages link here (P1, P2, P3, …); their links turn into broken links.",
        confirm: "Delete",
        danger: true,
        alt: { label: "Archive instead", value: "archive" },
      },
    ],
    [
      "a person with todos and an invoice, none of them named again as linking pages",
      [
        rec("todo:one", "item", { title: "Call", task: { status: "todo", done: null }, links: { people: ["person:ana"] } }),
        rec("todo:two", "item", { title: "Mail", task: { status: "todo", done: null }, links: { people: ["person:ana"] } }),
        rec("invoice:7", "invoice", { title: "2026-7", billTo: "person:ana" }),
      ],
      [],
      "person:ana",
      {
        title: "Delete Ana?",
        text: "Linked to 1 invoice (2026-7) and 2 todos. The invoice keeps its printed name.",
        confirm: "Delete",
        danger: true,
        alt: { label: "Archive instead", value: "archive" },
      },
    ],
    [
      "an event of this app with note text offers to keep the note",
      [event("item:ev")],
      [["item:ev", "# Standup\n\nAgenda"]],
      "item:ev",
      { title: "Delete Standup?", text: "Its note is deleted with it.", confirm: "Delete", danger: true, alt: { label: "Keep the note", value: "keep-note" } },
    ],
    [
      "a project whose folder holds notes offers to move them up",
      [note("note:r1", "folder:bound", { title: "R1" }), note("note:r2", "folder:bound", { title: "R2" })],
      [],
      "project:roof",
      {
        title: "Delete Roof?",
        text2: "Delete keeps its 2 notes in Vault › Roof; the folder becomes a normal folder.",
        confirm: "Delete",
        danger: true,
        alt: { label: "Move notes to Vault", value: "move" },
      },
    ],
    [
      "a project always asks, even with nothing attached",
      [],
      [],
      "project:roof",
      { title: "Delete Roof?", confirm: "Delete", danger: true, alt: { label: "Archive instead", value: "archive" } },
    ],
  ])("%s", (_, extra, bodies, id, expected) => {
    expect(deleteRequest(vault(extra, bodies), id)).toEqual(expected);
  });
});

describe("deleteBlock", () => {
  it.each<[string, VaultRecord[], string, string | null]>([
    ["an ordinary note", [], "note:a", null],
    ["a role folder", [], "folder:meet", "Meeting notes land here."],
    ["a bound folder", [], "folder:bound", "Belongs to Roof. Delete the project instead."],
    ["an outside event", [rec("item:g", "item", { title: "G", time: { start: "2026-03-02T09:00", source: "google" } })], "item:g", "Events from Google Calendar are changed there."],
    ["the owner's own page", [rec("person:me", "person", { title: "Me", isYou: true, handle: "me", tags: [] })], "person:me", "This is you. It can't be deleted."],
  ])("%s", (_, extra, id, expected) => {
    expect(deleteBlock(vault(extra), id)).toBe(expected);
  });
});

describe("bulkDeleteDialog", () => {
  const withFolders = "Selected notes are deleted. Unselected notes and subfolders inside deleted folders are kept in their parent folder.";
  const notesOnly = "Links to these notes may become broken. You can undo this action.";
  const tied = "Task or event items belonging to selected notes are deleted with them.";
  const state = folderState([note("note:t", "folder:ideas", { title: "Both", task: { status: "todo", done: null } })]);

  it.each<[string, string[], string, string, string | undefined]>([
    ["one note", ["note:a"], "Delete 1 selected note?", notesOnly, undefined],
    ["two notes", ["note:a", "note:b"], "Delete 2 selected notes?", notesOnly, undefined],
    ["two notes and a folder", ["note:a", "note:b", "folder:cesta"], "Delete 3 selected items?", withFolders, undefined],
    ["a lone folder", ["folder:cesta"], "Delete 1 selected item?", withFolders, undefined],
    ["a note that is also a todo", ["note:a", "note:t"], "Delete 2 selected notes?", notesOnly, tied],
  ])("%s", (_, ids, title, text, text2) => {
    const dialog = bulkDeleteDialog(state, ids);
    expect(dialog).toEqual({ title, text, ...(text2 ? { text2 } : {}), confirm: "Delete selected", danger: true });
  });
});
