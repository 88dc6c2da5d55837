import { beforeEach, describe, expect, it } from "vitest";
import { createLocalBackend, defaultDocument, treeOrder, type LocalBackend } from "../../core/index";
import { folder, note } from "../../core/ops/test-vault";
import { app } from "../app-store.svelte";
import { setBackend } from "../backend";
import { undo } from "../dispatch";
import { dismiss, toasts } from "../toasts.svelte";
import { undoStack } from "../undo-stack.svelte";
import { registerDropTarget, type DropChoice } from "./drop-targets";
import { runDrop, runDropChoice } from "./run-drop";
import type { DropTarget } from "./types";

let backend: LocalBackend;

beforeEach(() => {
  const doc = defaultDocument();
  doc.recs.push(
    folder("folder:later", { parent: "folder:notes-inbox" }),
    note("item:a", "folder:notes-inbox", { title: "Alpha" }),
    note("item:b", "folder:notes-inbox", { title: "Beta" }),
    note("item:c", "folder:notes-inbox", { title: "Gamma" }),
  );
  backend = createLocalBackend({ document: doc, persist: async () => undefined });
  setBackend(backend);
  app.state = backend.init().state;
  undoStack.clear();
  for (const item of toasts.items) dismiss(item.id);
});

const shown = () => toasts.items.map((item) => ({ text: item.text, undo: item.undoTx !== undefined }));
const order = (folderId: string) => treeOrder(app.state, folderId).map((rec) => rec.id);

const place: DropTarget = {
  id: "test.place",
  accepts: ["note"],
  label: () => "Place",
  ops: (ids, location) => ids.map((id) => ({ op: "zelno.tree.place", args: { id, folder: location.key, before: location.before } })),
  done: () => "Placed it",
};
const trash: DropTarget = {
  id: "test.trash",
  accepts: ["note"],
  label: (ids) => `Delete ${ids.length}`,
  ops: (ids) => ids.map((id) => ({ op: "delete", args: { id } })),
  done: (count) => (count > 1 ? `Deleted ${count} notes` : ""),
};

describe("running a drop", () => {
  it("one op with a done text runs quietly and shows the done text with Undo", async () => {
    const outcome = await runDrop(place, ["item:c"], { key: "folder:notes-inbox", before: "item:a" });
    expect(outcome.text).toBe("Placed it");
    expect(order("folder:notes-inbox").slice(-3)).toEqual(["item:c", "item:a", "item:b"]);
    expect(shown()).toEqual([{ text: "Placed it", undo: true }]);
  });

  it("one op without a done text shows the op's own toast", async () => {
    const outcome = await runDrop(trash, ["item:a"], { key: "trash" });
    expect(outcome.text).toBe("Delete 1");
    expect(app.state.get("item:a")).toBeUndefined();
    expect(shown()).toEqual([{ text: "Deleted Alpha", undo: true }]);
  });

  it("several ops are one step labelled with the done text, taken back by one Undo", async () => {
    await runDrop(trash, ["item:a", "item:c"], { key: "trash" });
    expect(shown()).toEqual([{ text: "Deleted 2 notes", undo: true }]);
    expect([app.state.get("item:a"), app.state.get("item:c")]).toEqual([undefined, undefined]);
    await undo();
    expect([app.state.get("item:a")?.title, app.state.get("item:c")?.title]).toEqual(["Alpha", "Gamma"]);
  });

  it("a failing op leaves the vault as it was and says why", async () => {
    const before = app.state;
    const outcome = await runDrop(place, ["item:a"], { key: "folder:notes-inbox", before: "item:gone" });
    expect(outcome.result).toBe("failed");
    expect(app.state).toBe(before);
    expect(shown()).toEqual([{ text: "The destination changed. Try dragging again.", undo: false }]);
  });

  it("no ops do nothing", async () => {
    const outcome = await runDrop({ ...place, ops: () => [] }, ["item:a"], { key: "folder:later" });
    expect(outcome.result).toBe("nothing");
    expect(shown()).toEqual([]);
  });
});

describe("a Move-to choice", () => {
  it("runs as a drop there, and a refused one only says why", async () => {
    registerDropTarget({ ...place, id: "test.choice", can: (_ids, location) => (location.key === "folder:notes-inbox" ? "Already here" : null) });
    const choice = (key: string): DropChoice => ({ target: "test.choice", location: { key }, label: key, group: "Folders", refusal: null });

    expect(await runDropChoice(["item:a"], choice("folder:notes-inbox"))).toBe(false);
    expect(shown()).toEqual([{ text: "Already here", undo: false }]);
    expect(await runDropChoice(["item:a"], choice("folder:later"))).toBe(true);
    expect(order("folder:later")).toEqual(["item:a"]);
  });
});
