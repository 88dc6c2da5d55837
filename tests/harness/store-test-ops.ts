// Two small ops for tests of the vault store: a note with a body, and an edit of that body
// that carries the body it started from.
import { defineOp, opDef } from "../../web/core/ops/define";
import { registerCoreOps } from "../../web/core/ops/register";

export function defineStoreTestOps(): void {
  if (opDef("test.note")) return;
  registerCoreOps();
  defineOp({
    name: "test.body",
    label: "Edit",
    bodyBase: true,
    mode: "offline",
    undoable: true,
    roles: ["web", "cli"],
    exec(ctx, args) {
      ctx.must(String(args["id"]));
      ctx.setBody(String(args["id"]), String(args["text"]));
      return { toast: { text: "Saved", undo: true } };
    },
  });
  defineOp({
    name: "test.note",
    label: "Create",
    mode: "offline",
    undoable: true,
    roles: ["web", "cli"],
    exec(ctx, args) {
      const id = String(args["id"]);
      ctx.create({ id, type: "item", slug: id.slice(5), title: String(args["title"]), body: { folder: "folder:notes-inbox" } });
      ctx.setBody(id, String(args["text"] ?? ""));
      ctx.log("created", id, `Created ${String(args["title"])}`);
    },
  });
}
