import { describe, expect, it } from "vitest";
import { defineOp, emptyVaultState, type OpCall } from "../core/index";
import { JOURNAL_SIZE, MemoryBackend } from "./memory-backend";

defineOp({
  name: "m.folder",
  label: "New folder",
  mode: "offline",
  undoable: true,
  roles: ["web"],
  exec: (ctx, args) => {
    if (args["fail"]) throw new RangeError(String(args["fail"]));
    ctx.create({ id: String(args["id"]), type: "folder", slug: "f", title: "F", tree: "notes", parent: null, dir: String(args["id"]), locked: false });
    return { toast: { text: "Created", undo: true } };
  },
});

const call = (n: number, args: Record<string, unknown> = {}): OpCall => ({
  opId: `tx${n}`,
  op: "m.folder",
  args: { id: `folder:f${n}`, ...args },
  at: "2026-03-14T10:00:00",
  actor: { who: "sorvel", device: "mac" },
});

describe("memory backend", () => {
  it("applies calls in order and keeps the last 256 undoable results", async () => {
    const backend = new MemoryBackend(emptyVaultState());
    const answers = await Promise.all(Array.from({ length: JOURNAL_SIZE + 1 }, (_, i) => backend.submit(call(i))));
    expect(answers.every((answer) => answer.ok)).toBe(true);
    expect(backend.state.recs.size).toBe(JOURNAL_SIZE + 1);
    expect(backend.journal("tx0")).toBeUndefined();
    expect(backend.journal("tx1")?.op).toBe("m.folder");
    expect(backend.journal(`tx${JOURNAL_SIZE}`)).toBeDefined();
  });

  it("rejects a failing call with an OpError and goes on with the next", async () => {
    const backend = new MemoryBackend(emptyVaultState());
    const failed = backend.submit(call(1, { fail: "out of range" }));
    const next = backend.submit(call(2));
    await expect(failed).resolves.toMatchObject({ ok: false, error: { name: "OpError", code: "invalid", message: "out of range" } });
    await expect(next).resolves.toMatchObject({ ok: true });
    expect([...backend.state.recs.keys()]).toEqual(["folder:f2"]);
  });
});
