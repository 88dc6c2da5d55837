// The data core as a page script, for browser tests and benchmarks of the store: real
// IndexedDB, Web Crypto and Web Locks, with the ops those tests need.
import * as core from "../../web/core";
import { defineOp } from "../../web/core/ops/define";
import { generateVault } from "../../bench/generate-vault";

defineOp({
  name: "body.set",
  label: "Edit",
  mode: "offline",
  undoable: true,
  roles: ["web", "cli"],
  exec(ctx, args) {
    ctx.must(String(args["id"]));
    ctx.setBody(String(args["id"]), String(args["text"]));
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
  },
});

Object.assign(window, { core, generateVault });
