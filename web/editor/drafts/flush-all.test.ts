import { describe, expect, it } from "vitest";
import type { SendResult } from "./draft";
import { createDraftRegistry, type DraftRegistry } from "./draft-registry";
import { EDIT_NOT_SAVED, EDIT_STILL_SAVING, flushAll } from "./flush-all";
import { createWriteGate, type WriteGate } from "./write-gate";

function setup(answer: (body: string) => SendResult = () => ({ ok: true })) {
  const stored = new Map<string, string>();
  const log: string[] = [];
  const registry = createDraftRegistry({
    channel: "local:notes",
    send: async (id, body) => {
      log.push(`send ${id} ${body}`);
      const result = answer(body);
      if (result.ok) stored.set(id, body);
      return result;
    },
    stored: (id) => stored.get(id),
  });
  return { registry, gate: createWriteGate(), stored, log };
}

/** A dirty draft; `held` keeps its editor's lease. */
function typed(registry: DraftRegistry, id: string, text: string, held: boolean) {
  const draft = registry.open(id, "", undefined, `Title ${id}`);
  const lease = draft.claim();
  draft.edit(lease, text);
  if (!held) draft.release(lease);
  return { draft, lease };
}

/** Tickets one after the other, each taken by the one before as it ends, on its own task. */
function chain(gate: WriteGate, times: number) {
  if (times === 0) return;
  const ticket = gate.take();
  void ticket.run(() => new Promise<boolean>((resolve) => setTimeout(() => (chain(gate, times - 1), resolve(true)))));
}

/** A ticket run once flush all has started waiting. */
const later = (gate: WriteGate, check: () => boolean, result: boolean) => {
  const ticket = gate.take(check);
  void Promise.resolve().then(() => ticket.run(() => result));
};

describe("flush all", () => {
  it("blurs, runs the savers in turn, stores every draft, then waits for idle", async () => {
    const { registry, gate, stored, log } = setup();
    const held = typed(registry, "n1", "held text", true);
    const loose = typed(registry, "n2", "loose text", false);
    const ticket = gate.take();
    const savers = [1, 2].map((n) => async () => {
      await Promise.resolve();
      log.push(`saver ${n}`);
    });
    const done = flushAll({
      registry,
      gate,
      savers,
      blur: () => {
        log.push("blur");
        void ticket.run(async () => (log.push("ticket"), true));
      },
      idle: () => log.push("idle"),
    });
    await done;
    expect(log).toEqual(["blur", "ticket", "saver 1", "saver 2", "send n1 held text", "send n2 loose text", "idle"]);
    expect([...stored]).toEqual([["n1", "held text"], ["n2", "loose text"]]);
    expect(held.draft.owns(held.lease)).toBe(true);
    expect(registry.find("n2")).toBeUndefined();
    expect(loose.draft.active).toBe(false);
  });

  it.each<{ name: string; arrange: (context: ReturnType<typeof setup>) => void; message: string }>([
    { name: "a ticket that failed", arrange: ({ gate }) => later(gate, () => true, false), message: EDIT_NOT_SAVED },
    { name: "a ticket that was refused", arrange: ({ gate }) => later(gate, () => false, true), message: EDIT_NOT_SAVED },
    { name: "tickets still coming after ten rounds", arrange: ({ gate }) => chain(gate, 12), message: EDIT_STILL_SAVING },
    {
      name: "a refused draft without an editor",
      arrange: ({ registry }) => typed(registry, "n1", "refuse me", false),
      message: "“Title n1” was not saved: Invalid body. Copy or discard its text from the unsaved notes list, then try again.",
    },
    { name: "a refused draft in an editor", arrange: ({ registry }) => typed(registry, "n1", "refuse me", true), message: "Invalid body" },
    {
      name: "a saver that fails",
      arrange: () => {},
      message: "Could not store the drawing",
    },
  ])("fails for $name", async ({ name, arrange, message }) => {
    const context = setup((body) => (body === "refuse me" ? { ok: false, message: "Invalid body" } : { ok: true }));
    arrange(context);
    const idle: string[] = [];
    const savers = name === "a saver that fails" ? [() => Promise.reject(new Error(message))] : [];
    await expect(flushAll({ registry: context.registry, gate: context.gate, savers, idle: () => idle.push("idle") })).rejects.toThrow(message);
    expect(idle).toEqual([]);
    for (const draft of context.registry.list()) expect(draft.body).toBe("refuse me");
  });

  it("finishes ten rounds of tickets and then stores the drafts", async () => {
    const { registry, gate, stored } = setup();
    typed(registry, "n1", "text", false);
    chain(gate, 10);
    await flushAll({ registry, gate });
    expect(stored.get("n1")).toBe("text");
  });

  it("waits for a draft's rename and save in flight before deciding it is stored", async () => {
    const { registry, gate, log } = setup();
    const { draft, lease } = typed(registry, "n1", "text", true);
    let renamed!: () => void;
    void draft.renaming(() => new Promise<void>((resolve) => (renamed = resolve)).then(() => log.push("renamed")));
    const saving = draft.flush(lease, false);
    const done = flushAll({ registry, gate });
    await saving;
    renamed();
    await done;
    expect(log).toEqual(["send n1 text", "renamed"]);
  });
});
