import { describe, expect, it } from "vitest";
import "./test-vault";
import { defineOp, opDef } from "./define";

describe("op catalog", () => {
  it.each([
    ["undo", "Undo", "offline", false, undefined, undefined, ["web", "cli"], undefined],
    ["redo", "Redo", "offline", false, undefined, undefined, ["web", "cli"], undefined],
    ["view.bulk", "Change several", "offline", true, undefined, undefined, ["web", "cli"], undefined],
    ["view.bulkOnline", "Change several", "online", true, undefined, undefined, ["web", "cli"], undefined],
    ["proposal.create", "Propose", "offline", true, undefined, undefined, ["web", "cli", "agent-intake", "import"], ["id"]],
    ["proposal.classify", "Classify", "offline", true, undefined, undefined, ["web", "cli"], undefined],
    ["proposal.approve", "Approve", "online", true, undefined, true, ["web", "cli"], undefined],
    ["proposal.reject", "Reject", "offline", true, undefined, undefined, ["web", "cli"], undefined],
    ["settings.set", "Change settings", "online", true, undefined, true, ["web", "cli"], undefined],
    ["manual.apply", "Edited outside Kora", "online", false, undefined, undefined, ["rule"], undefined],
    ["agent.apply", "Agent change", "online", true, undefined, undefined, ["agent-intake", "wiki-intake"], undefined],
    ["folder.create", "New folder", "offline", true, undefined, undefined, ["web", "cli", "agent-intake"], ["id"]],
    ["folder.rename", "Rename", "online", true, undefined, undefined, ["web", "cli"], undefined],
    ["folder.move", "Move", "online", true, undefined, undefined, ["web", "cli"], undefined],
    ["folder.delete", "Delete folder", "online", true, undefined, undefined, ["web", "cli"], undefined],
    ["page.move", "Move", "online", true, undefined, undefined, ["web", "cli", "agent-intake"], undefined],
    ["zelno.tree.place", "Reorganize", "offline", true, undefined, undefined, ["web"], undefined],
    ["page.create", "Create", "offline", true, undefined, undefined, ["web", "cli", "agent-intake", "import", "wiki-intake"], ["id", "boundFolderId"]],
    ["page.rename", "Rename", "online", true, undefined, undefined, ["web", "cli", "agent-intake", "wiki-intake"], undefined],
    ["notes.title.set", "Rename note", "offline", true, undefined, undefined, ["web"], undefined],
    ["body.set", "Edit", "offline", true, undefined, undefined, ["web", "cli", "agent-intake", "wiki-intake"], undefined],
    ["notes.property.set", "Edit note property", "offline", true, undefined, undefined, ["web"], undefined],
    ["page.archive", "Archive", "offline", true, undefined, undefined, ["web", "cli"], undefined],
    ["page.restore", "Restore", "offline", true, undefined, undefined, ["web", "cli"], undefined],
    ["delete", "Delete", "online", true, true, undefined, ["web", "cli"], undefined],
    ["notes.bulk", "Update selected notes", "offline", true, undefined, undefined, ["web"], undefined],
    ["notes.sidebar.bulk", "Update sidebar selection", "offline", true, undefined, undefined, ["web"], undefined],
    ["notes.import", "Import notes", "offline", true, undefined, undefined, ["web"], undefined],
    ["item.create", "Create", "offline", true, undefined, undefined, ["web", "cli"], ["id"]],
    ["item.rename", "Rename", "offline", true, undefined, undefined, ["web", "cli"], undefined],
    ["item.delete", "Delete", "offline", true, undefined, undefined, ["web", "cli"], undefined],
    ["item.addFacet", "Add", "offline", true, undefined, undefined, ["web", "cli"], undefined],
    ["item.removeFacet", "Remove", "offline", true, undefined, undefined, ["web", "cli"], undefined],
    ["link.set", "Link", "offline", true, undefined, undefined, ["web", "cli", "agent-intake", "import"], undefined],
    ["prop.set", "Edit", "offline", true, undefined, undefined, ["web", "cli", "agent-intake", "import", "wiki-intake"], undefined],
    ["key.change", "Change handle", "online", true, undefined, undefined, ["web", "cli"], undefined],
    ["link", "Link", "offline", true, undefined, undefined, ["web", "cli", "agent-intake", "import", "wiki-intake"], undefined],
    ["unlink", "Unlink", "offline", true, undefined, undefined, ["web", "cli", "agent-intake", "wiki-intake"], undefined],
    ["body.file", "Move", "offline", true, undefined, undefined, ["web", "cli", "agent-intake"], undefined],
    ["people.field.set", "Edit", "offline", true, undefined, undefined, ["web", "cli", "agent-intake", "import"], undefined],
    ["relation.set", "Edit", "offline", true, undefined, undefined, ["web", "cli", "agent-intake", "import"], undefined],
    ["zelno.asset.put", "Update notebook", "offline", false, undefined, undefined, ["web"], undefined],
    ["zelno.asset.remove", "Update notebook", "offline", false, undefined, undefined, ["web"], undefined],
    ["zelno.template.put", "Update notebook", "offline", false, undefined, undefined, ["web"], undefined],
    ["zelno.template.remove", "Update notebook", "offline", false, undefined, undefined, ["web"], undefined],
    ["zelno.view.put", "Update notebook", "offline", false, undefined, undefined, ["web"], undefined],
    ["zelno.view.remove", "Update notebook", "offline", false, undefined, undefined, ["web"], undefined],
    ["zelno.bookmark.change", "Update notebook", "offline", false, undefined, undefined, ["web"], undefined],
    ["zelno.bookmark.batch", "Update notebook", "offline", false, undefined, undefined, ["web"], undefined],
  ])("defines %s as %s", (name, label, mode, undoable, bulk, guarded, roles, ids) => {
    const def = opDef(name);
    expect(def).toMatchObject({ name, label, mode, undoable, roles });
    expect([def?.bulk, def?.protected, def?.ids]).toEqual([bulk, guarded, ids]);
    // Only a body edit carries the body it started from.
    expect(def?.bodyBase).toBe(name === "body.set" ? true : undefined);
  });

  it("refuses a second definition of a name", () => {
    expect(() => defineOp({ ...(opDef("undo") as NonNullable<ReturnType<typeof opDef>>) })).toThrow("op undo defined twice");
  });

  it("refuses the ops of other editions", () => {
    const ctx = {} as Parameters<NonNullable<ReturnType<typeof opDef>>["exec"]>[0];
    expect(() => opDef("settings.set")?.exec(ctx, {})).toThrow(expect.objectContaining({ code: "forbidden", message: "settings.set isn't available in Orlu Notes" }));
  });
});
