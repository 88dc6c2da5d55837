import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { buildVaultState, createLocalBackend, defaultDocument, defineOp, type LocalBackend, type OpArgs, type OpError } from "../core/index";
import { app } from "./app-store.svelte";
import { setBackend } from "./backend";
import { dispatch, dispatchMany, placeThatHeld, redo, setDeviceNameSource, setNavigator, undo } from "./dispatch";
import { rec } from "../core/ops/test-vault";
import { dismiss, toasts } from "./toasts.svelte";
import { undoStack } from "./undo-stack.svelte";

const str = (args: OpArgs, name: string) => args[name] as string;
const base = { mode: "offline", undoable: true, roles: ["web", "cli"] } as const;

defineOp({
  ...base,
  name: "d.rename",
  label: "Rename",
  bulk: true,
  exec: (ctx, args) => {
    ctx.patch(str(args, "id"), { title: args["title"] });
    return { toast: { text: `Renamed ${String(args["title"])}`, undo: true, name: String(args["title"]) }, nav: "#/notes/one" };
  },
});
defineOp({
  ...base,
  name: "d.note",
  label: "Create",
  ids: ["id"],
  exec: (ctx, args) => {
    const rec = ctx.create({ id: `note:${str(args, "id")}`, type: "item", slug: "fresh", title: "Fresh", body: { folder: "folder:notes-inbox" } });
    return { toast: { text: "Created", undo: true }, nav: `#/notes/${rec.slug}` };
  },
});
defineOp({ ...base, name: "d.delete", label: "Delete", exec: (ctx, args) => ctx.remove(str(args, "id")) });
defineOp({ ...base, name: "d.online", label: "Move", mode: "online", bulk: true, exec: () => undefined });
defineOp({ ...base, name: "d.guarded", label: "Approve", protected: true, exec: () => undefined });

let backend: LocalBackend;
let opened: string[];
let here: string;

beforeEach(() => {
  // Kept in memory: nothing here is about storage.
  backend = createLocalBackend({
    document: {
      ...defaultDocument(),
      recs: [...defaultDocument().recs, rec("note:one", "item", { title: "One", slug: "one", body: { folder: "folder:notes-inbox" } })],
    },
    persist: async () => undefined,
  });
  setBackend(backend);
  app.state = backend.state;
  app.status = { online: true, pending: 0, locked: false, channel: "" };
  undoStack.clear();
  for (const item of toasts.items) dismiss(item.id);
  opened = [];
  here = "#/";
  setNavigator({ open: (route) => void opened.push(route), current: () => here });
});

afterEach(() => setDeviceNameSource(() => undefined));

const texts = () => toasts.items.map((item) => item.text);

describe("dispatch", () => {
  it("adopts the new state, pushes the transaction and shows the toast with Undo", async () => {
    const result = await dispatch("d.rename", { id: "note:one", title: "Uno" }, { nav: true });
    expect(app.state).toBe(backend.state);
    expect(app.state.get("note:one")?.title).toBe("Uno");
    expect(undoStack.top).toBe(result?.txId);
    expect(toasts.items).toEqual([{ id: expect.any(Number), text: "Renamed Uno", name: "Uno", undoTx: result?.txId }]);
    expect(opened).toEqual(["#/notes/one"]);
  });

  it("still puts a quiet dispatch on the undo stack", async () => {
    const result = await dispatch("d.rename", { id: "note:one", title: "Uno" }, { quiet: true });
    expect(texts()).toEqual([]);
    expect(undoStack.top).toBe(result?.txId);
    expect(opened).toEqual([]);
  });

  it("runs a rule without undo entry, toast or navigation", async () => {
    const result = await dispatch("d.rename", { id: "note:one", title: "Uno" }, { rule: true, nav: true });
    expect(result?.actor).toEqual({ who: "rule" });
    expect(app.state.get("note:one")?.updatedBy).toBe("rule");
    expect([undoStack.top, texts(), opened]).toEqual([undefined, [], []]);
  });

  it.each([
    ["", "sorvel@mac"],
    ["cli", "sorvel/cli"],
    ["studio", "sorvel@studio"],
  ])("labels the owner on device %j as %s", async (device, label) => {
    setDeviceNameSource(() => device);
    await dispatch("d.rename", { id: "note:one", title: "Uno" });
    expect(app.state.get("note:one")?.updatedBy).toBe(label);
  });

  it("adds ids on the way and stamps the call with the app clock", async () => {
    vi.useFakeTimers({ now: Date.parse("2026-01-15T23:30:00Z"), toFake: ["Date"] });
    try {
      const result = await dispatch("d.note");
      expect(result?.changes[0]?.id).toMatch(/^note:[0-9a-z]{26}$/);
      expect(result?.at).toBe("2026-01-16T00:30:00");
    } finally {
      vi.useRealTimers();
    }
  });

  it.each<[string, OpArgs, () => void, string]>([
    ["d.nope", {}, () => undefined, "Unknown action d.nope"],
    ["d.rename", { id: "note:gone", title: "x" }, () => undefined, "Record not found"],
    ["d.online", {}, () => (app.status = { ...app.status, online: false }), "Needs connection"],
  ])("reports %s failing, as an error toast or to onError, and never throws", async (op, args, arrange, message) => {
    arrange();
    await expect(dispatch(op, args)).resolves.toBeUndefined();
    expect(toasts.items.at(-1)).toMatchObject({ text: message, tone: "error" });
    const errors: OpError[] = [];
    await expect(dispatch(op, args, { onError: (e) => errors.push(e) })).resolves.toBeUndefined();
    expect(errors.map((e) => e.message)).toEqual([message]);
    expect(toasts.items).toHaveLength(1);
  });

  it("asks for a step-up before a protected op and submits nothing when it is refused", async () => {
    const reasons: string[] = [];
    backend.stepUp = (reason: string) => {
      reasons.push(reason);
      return Promise.resolve(false);
    };
    const submit = vi.spyOn(backend, "submit");
    await expect(dispatch("d.guarded")).resolves.toBeUndefined();
    await dispatch("d.guarded", {}, { reason: "Approve 3 lines" });
    expect(reasons).toEqual(["Approve", "Approve 3 lines"]);
    expect(submit).not.toHaveBeenCalled();
    expect(texts()).toEqual(["Not approved · Touch ID was cancelled", "Not approved · Touch ID was cancelled"]);
  });
});

describe("dispatchMany", () => {
  it.each([
    [["d.rename", "d.rename"], "view.bulk"],
    [["d.rename", "d.online"], "view.bulkOnline"],
  ])("runs %j as %s", async (ops, bulk) => {
    const submit = vi.spyOn(backend, "submit");
    await dispatchMany(ops.map((op) => ({ op, args: { id: "note:one", title: "T" } })), "Rename two");
    expect(submit.mock.calls[0]?.[0].op).toBe(bulk);
  });
});

describe("undo and redo", () => {
  it("undoes the latest transaction, then redoes it", async () => {
    await dispatch("d.rename", { id: "note:one", title: "Uno" });
    await undo();
    expect(app.state.get("note:one")?.title).toBe("One");
    expect(texts().at(-1)).toBe("Undone: Renamed Uno");
    expect(toasts.items.at(-1)?.undoTx).toBeUndefined();
    expect(undoStack.top).toBeUndefined();
    await redo();
    expect(app.state.get("note:one")?.title).toBe("Uno");
    expect(texts().at(-1)).toBe("Redone: Renamed Uno");
  });

  it("says when there is nothing to undo or redo", async () => {
    await undo();
    await redo();
    expect(texts()).toEqual(["Nothing to undo", "Nothing to redo"]);
  });

  it("reaches back at most 100 transactions", async () => {
    const first = await dispatch("d.rename", { id: "note:one", title: "t0" }, { quiet: true });
    for (let i = 1; i <= 100; i++) await dispatch("d.rename", { id: "note:one", title: `t${i}` }, { quiet: true });
    expect(undoStack.undoList).toHaveLength(100);
    expect(undoStack.undoList).not.toContain(first?.txId);
  });

  it("keeps a failed undo on the redo list", async () => {
    const done = await dispatch("d.rename", { id: "note:one", title: "Uno" });
    vi.spyOn(backend, "journal").mockReturnValue(undefined);
    vi.spyOn(backend, "submit").mockResolvedValueOnce({ ok: false, error: new (await import("../core/index")).OpError("not-found", "Undo is no longer available") });
    await undo();
    expect(undoStack.redoList).toEqual([done?.txId]);
    expect(texts().at(-1)).toBe("Undo is no longer available");
  });

  it("opens a deleted note again once it is back", async () => {
    const deleted = await dispatch("d.delete", { id: "note:one" });
    await undo(deleted?.txId);
    expect(opened).toEqual(["#/notes/one"]);
  });

  it("leaves the page of a created note that the undo removed for the folder that held it", async () => {
    await dispatch("d.note");
    here = "#/notes/fresh?tab=2";
    await undo();
    expect(opened).toEqual(["#/notes/f/notes-inbox"]);
  });

  it("does not open the route of a record the undo removed", async () => {
    await dispatch("d.note");
    await undo();
    expect(opened).toEqual([]);
  });
});

describe("placeThatHeld", () => {
  const state = buildVaultState([rec("folder:top", "folder", { tree: "wiki", parent: null, dir: "top", locked: false }), rec("place:home", "place", { folder: "folder:gone" })], [], 1);
  it.each([
    [rec("folder:sub", "folder", { tree: "wiki", parent: "folder:top" }), "#/wiki/f/top"],
    [rec("folder:x", "folder", { tree: "notes", parent: null }), "#/notes"],
    [rec("topic:t", "topic", { folder: "folder:top" }), "#/wiki/f/top"],
    [rec("topic:t", "topic", { folder: "folder:gone" }), "#/wiki"],
    [rec("person:p", "person", { folder: "folder:gone" }), "#/people"],
    [rec("stay:s", "stay", { place: "place:home" }), "#/places/home"],
    [rec("invoice:i", "invoice"), "#/invoices"],
    [rec("note:n", "item", { body: { folder: "folder:gone" } }), "#/notes"],
    [rec("todo:t", "item", { task: { status: "todo", done: null } }), "#/todos"],
    [rec("event:e", "item", { time: { start: "2026-03-01T10:00:00" } }), "#/calendar"],
    [rec("place:p", "place", { folder: "folder:gone" }), "#/inbox"],
  ])("%j was held at %s", (held, route) => {
    expect(placeThatHeld(held, state)).toBe(route);
  });
});
