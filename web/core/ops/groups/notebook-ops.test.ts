import { describe, expect, it } from "vitest";
import { defaultDocument } from "../../document/default-document";
import type { Attachment } from "../../document/notebook";
import { buildVaultState } from "../../state/vault-state";
import { createLocalBackend } from "../../vault/local-backend";
import { emptyNotebook, notebookChange } from "../../vault/notebook-changes";
import { AT, folder, note, OWNER, rec, Runner } from "../test-vault";
import type { OpArgs } from "../types";

const NOTEBOOK_OPS = [
  "zelno.asset.put",
  "zelno.asset.remove",
  "zelno.template.put",
  "zelno.template.remove",
  "zelno.view.put",
  "zelno.view.remove",
  "zelno.bookmark.change",
  "zelno.bookmark.batch",
];

const asset = (id: string, noteId: string): Attachment => ({ id, note: noteId, name: "a.txt", mime: "text/plain", added: AT, size: 3, data: "YWJj" });

function vault() {
  return buildVaultState(
    [
      folder("folder:inbox", { role: "inbox" }),
      note("note:one", "folder:inbox", { title: "One" }),
      rec("todo:t", "item", { title: "Call", task: { status: "todo", done: null } }),
    ],
    [["note:one", "# One"]],
    1,
  );
}

describe("the notebook ops", () => {
  it.each(["zelno.asset.put", "zelno.asset.remove"])("%s stamps the note and logs the attachment change, with nothing to undo", (op) => {
    const runner = new Runner(vault());
    const result = runner.run(op, { id: "note:one", asset: asset("a1", "note:one"), assetId: "a1" });
    expect(result.changes.map((c) => c.id)).toEqual(["note:one"]);
    expect(runner.state.get("note:one")).toMatchObject({ updated: AT, updatedBy: "sorvel@mac" });
    expect(result.activity.map((a) => [a.verb, a.subject, a.text])).toEqual([["updated", "note:one", "Updated attachments"]]);
    expect([result.undoable, result.toast]).toEqual([false, undefined]);
    expect(runner.journal.size).toBe(0);
  });

  it.each([
    ["a missing note", { id: "note:gone" }],
    ["an item without a note", { id: "todo:t" }],
    ["a folder", { id: "folder:inbox" }],
    ["no id", {}],
  ])("refuses attachments of %s", (_name, args: OpArgs) => {
    const runner = new Runner(vault());
    expect(() => runner.run("zelno.asset.put", { ...args, asset: asset("a1", "note:one") })).toThrow(
      expect.objectContaining({ code: "invalid", message: "Note not found" }),
    );
  });

  it.each(NOTEBOOK_OPS.filter((op) => !op.startsWith("zelno.asset.")))("%s touches no record", (op) => {
    const runner = new Runner(vault());
    const before = runner.state;
    expect(runner.run(op, { id: "note:one", template: { id: "t1", name: "T", body: "" } }).changes).toEqual([]);
    expect(runner.state).toBe(before);
  });
});

describe("notebook changes at commit", () => {
  let clock = 0;
  const call = (op: string, args: OpArgs) => ({ opId: `op-${++clock}`, op, args, at: AT, actor: OWNER });

  async function backendWithNotes() {
    const backend = createLocalBackend({ document: defaultDocument(), persist: async () => undefined });
    for (const id of ["note:a", "note:b"]) {
      const made = await backend.submit(call("item.create", { id, title: id, facets: { body: { folder: "folder:notes-inbox" } } }));
      expect(made.ok).toBe(true);
    }
    return backend;
  }

  const refused = (message: string) => ({ ok: false, error: expect.objectContaining({ code: "invalid", message }) });

  it("puts, replaces and removes a note's attachments", async () => {
    const backend = await backendWithNotes();
    expect((await backend.submit(call("zelno.asset.put", { id: "note:a", asset: asset("a1", "note:a") }))).ok).toBe(true);
    const renamed = { ...asset("a1", "note:a"), name: "b.txt" };
    expect((await backend.submit(call("zelno.asset.put", { id: "note:a", asset: renamed }))).ok).toBe(true);
    expect(backend.snapshot().notebook?.attachments).toEqual([renamed]);
    expect((await backend.submit(call("zelno.asset.remove", { id: "note:a", assetId: "a1" }))).ok).toBe(true);
    expect(backend.snapshot().notebook?.attachments).toEqual([]);
  });

  it.each([
    ["an attachment of another note under the same id", "zelno.asset.put", { id: "note:b", asset: asset("a1", "note:b") }, "Attachment belongs to another note"],
    ["an attachment naming another note", "zelno.asset.put", { id: "note:b", asset: asset("a2", "note:a") }, "Attachment belongs to another note"],
    ["an invalid attachment", "zelno.asset.put", { id: "note:b", asset: { ...asset("a2", "note:b"), size: 4 } }, "Invalid attachment (maximum 8 MiB per file)"],
    ["an attachment of a missing note", "zelno.asset.put", { id: "note:gone", asset: asset("a2", "note:gone") }, "Note not found"],
    ["removing an attachment through another note", "zelno.asset.remove", { id: "note:b", assetId: "a1" }, "Attachment not found"],
    ["removing a missing attachment", "zelno.asset.remove", { id: "note:a", assetId: "a9" }, "Attachment not found"],
    ["an invalid template", "zelno.template.put", { template: { id: "t1", name: " ", body: "" } }, "Invalid template"],
    ["a template that is no object", "zelno.template.put", {}, "Invalid template"],
  ])("refuses %s and stores nothing", async (_name, op, args, message) => {
    const backend = await backendWithNotes();
    await backend.submit(call("zelno.asset.put", { id: "note:a", asset: asset("a1", "note:a") }));
    const before = backend.snapshot();
    expect(await backend.submit(call(op, args))).toEqual(refused(message));
    expect(backend.snapshot()).toEqual(before);
  });

  it("keeps templates and saved views by id", async () => {
    const backend = await backendWithNotes();
    const view = { id: "v1", name: "Open", query: "is:open", folder: "", pinned: false, sort: "title" };
    for (const [op, args] of [
      ["zelno.template.put", { template: { id: "t1", name: "Daily", body: "# Day" } }],
      ["zelno.template.put", { template: { id: "t1", name: "Day", body: "# Day" } }],
      ["zelno.view.put", { view }],
      ["zelno.template.remove", { id: "t9" }],
    ] as const) {
      expect((await backend.submit(call(op, args))).ok).toBe(true);
    }
    expect(backend.snapshot().notebook).toMatchObject({ templates: [{ id: "t1", name: "Day", body: "# Day" }], views: [view] });
    await backend.submit(call("zelno.view.remove", { id: "v1" }));
    await backend.submit(call("zelno.template.remove", { id: "t1" }));
    expect(backend.snapshot().notebook).toMatchObject({ templates: [], views: [] });
  });

  it("checks the attachment's note against the document's records when the commit hands them over", () => {
    const change = notebookChange("zelno.asset.put")!;
    const records = { record: (id: string) => vault().get(id) ?? (id === "topic:w" ? rec("topic:w", "topic", { folder: "folder:w" }) : undefined) };
    const put = (id: string) => () => change(emptyNotebook(), { id, asset: asset("a1", id) }, records);
    expect(put("note:gone")).toThrow("Note not found");
    expect(put("todo:t")).toThrow("Note not found");
    expect(put("note:one")().attachments).toEqual([asset("a1", "note:one")]);
    const page = put("topic:w")();
    expect(page.attachments).toEqual([asset("a1", "topic:w")]);
  });
});
