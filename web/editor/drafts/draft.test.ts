import { describe, expect, it } from "vitest";
import { contentHash } from "../../core/index";
import { SAVE_FAILED, type BodySend, type SendResult } from "./draft";
import { createDraftRegistry } from "./draft-registry";

const CONFLICT = "This note changed while you were editing. Your draft is still available.";

/** A store that checks `base` like the real one; `hold` keeps answers back, `answer` overrides them. */
function fakeStore(initial = "start") {
  const store = {
    body: initial,
    calls: [] as { body: string; base: string }[],
    hold: null as Promise<unknown> | null,
    answer: null as null | (() => Promise<SendResult>),
    send: (async (_id, body, base) => {
      store.calls.push({ body, base });
      if (store.hold) await store.hold;
      if (store.answer) return store.answer();
      if (base !== contentHash(store.body)) return { ok: false, message: CONFLICT };
      if (body.length > 1_048_576) return { ok: false, message: "A page is limited to 1 MB" };
      store.body = body;
      return { ok: true };
    }) as BodySend,
  };
  return store;
}

function setup(initial = "start") {
  const store = fakeStore(initial);
  const registry = createDraftRegistry({ channel: "local:notes", send: store.send, stored: () => store.body });
  const draft = registry.open("n1", initial, contentHash(initial), "Plan");
  const lease = draft.claim();
  return { store, registry, draft, lease };
}

function deferred<T>() {
  let resolve!: (value: T) => void;
  const promise = new Promise<T>((r) => (resolve = r));
  return { promise, resolve };
}

describe("draft flush", () => {
  const long = "x".repeat(1_048_577);
  it.each([
    { name: "accepted", text: "typed", answer: undefined, stored: true, error: "" },
    { name: "refused with a message", text: "typed", answer: async () => ({ ok: false as const, message: CONFLICT }), stored: false, error: CONFLICT },
    { name: "refused without a message", text: "typed", answer: async () => ({ ok: false as const }), stored: false, error: SAVE_FAILED },
    { name: "thrown", text: "typed", answer: () => Promise.reject(new Error("Disk full")), stored: false, error: "Disk full" },
    { name: "thrown without a message", text: "typed", answer: () => Promise.reject(undefined), stored: false, error: SAVE_FAILED },
    { name: "over-long", text: long, answer: undefined, stored: false, error: "A page is limited to 1 MB" },
  ])("$name", async ({ text, answer, stored, error }) => {
    const { store, draft, lease } = setup();
    store.answer = answer ?? null;
    draft.edit(lease, text);
    expect(await draft.flush(lease, true)).toBe(stored);
    expect(store.calls).toEqual([{ body: text, base: contentHash("start") }]);
    expect(draft.error).toBe(error);
    expect(draft.body).toBe(text);
    expect(draft.dirty).toBe(!stored);
    expect(draft.base).toBe(contentHash(stored ? text : "start"));
    expect(draft.pending).toBeNull();
    expect(draft.sending).toBeNull();
  });

  it("counts a refused save as stored when the store already holds its text", async () => {
    const { store, draft, lease } = setup();
    draft.edit(lease, "same words");
    store.body = "same words";
    expect(await draft.flush(lease, true)).toBe(true);
    expect(store.calls).toHaveLength(1);
    expect(draft).toMatchObject({ dirty: false, error: "", base: contentHash("same words") });
    draft.edit(lease, "same words, more");
    expect(await draft.flush(lease, true)).toBe(true);
    expect(store.body).toBe("same words, more");
  });

  it("a retry after a failure sends the same base and clears the error", async () => {
    const { store, draft, lease } = setup();
    store.answer = () => Promise.reject(new Error("Disk full"));
    draft.edit(lease, "typed");
    expect(await draft.flush(lease, true)).toBe(false);
    store.answer = null;
    expect(await draft.flush(lease, true)).toBe(true);
    expect(store.calls.map((call) => call.base)).toEqual([contentHash("start"), contentHash("start")]);
    expect(draft.error).toBe("");
  });

  it("a scheduled flush overtaken by typing leaves the save to the newer edit", async () => {
    const { store, draft, lease } = setup();
    const hold = deferred<void>();
    store.hold = hold.promise;
    draft.edit(lease, "one");
    const first = draft.flush(lease, false);
    const scheduled = draft.flush(lease, false);
    draft.edit(lease, "one two");
    hold.resolve();
    expect(await Promise.all([first, scheduled])).toEqual([true, true]);
    expect(store.calls.map((call) => call.body)).toEqual(["one"]);
    expect(draft.dirty).toBe(true);
    expect(await draft.flush(lease, false)).toBe(true);
    expect(store.calls).toEqual([
      { body: "one", base: contentHash("start") },
      { body: "one two", base: contentHash("one") },
    ]);
  });

  it("a final flush sends again what was typed during its save", async () => {
    const { store, draft, lease } = setup();
    const hold = deferred<void>();
    store.hold = hold.promise;
    draft.edit(lease, "one");
    const final = draft.flush(lease, true);
    draft.edit(lease, "one two");
    hold.resolve();
    expect(await final).toBe(true);
    expect(store.body).toBe("one two");
    expect(draft.dirty).toBe(false);
  });

  it("a flush behind a failed save fails without sending", async () => {
    const { store, draft, lease } = setup();
    const gate = deferred<SendResult>();
    store.answer = () => gate.promise;
    draft.edit(lease, "typed");
    const first = draft.save(lease, true);
    const second = draft.save(lease, true);
    gate.resolve({ ok: false, message: CONFLICT });
    expect(await Promise.all([first, second])).toEqual(["failed", "failed"]);
    expect(store.calls).toHaveLength(1);
  });

  it.each([
    { name: "an older lease", claimAgain: true, valid: true },
    { name: "a check that says no", claimAgain: false, valid: false },
  ])("is cancelled for $name", async ({ claimAgain, valid }) => {
    const { store, draft, lease } = setup();
    draft.edit(lease, "typed");
    if (claimAgain) draft.claim();
    expect(await draft.save(lease, true, () => valid)).toBe("cancelled");
    expect(store.calls).toHaveLength(0);
  });

  it("a flush of a clean draft clears its error without sending", async () => {
    const { store, draft, lease } = setup();
    store.answer = async () => ({ ok: false, message: CONFLICT });
    draft.edit(lease, "typed");
    await draft.flush(lease, true);
    draft.edit(lease, "start");
    expect(await draft.save(lease, false)).toBe("completed");
    expect(draft.error).toBe("");
    expect(store.calls).toHaveLength(1);
  });
});

describe("leases", () => {
  it("only the latest lease edits and flushes; older ones cannot detach or release it", async () => {
    const { draft, lease: first } = setup();
    const second = draft.claim();
    expect(draft.owns(first)).toBe(false);
    expect(draft.edit(first, "stale")).toBe(false);
    draft.detach(first);
    draft.release(first);
    expect(draft).toMatchObject({ active: true, mounted: true, body: "start", revision: 0 });
    expect(draft.edit(second, "fresh")).toBe(true);
    draft.detach(second);
    expect(draft).toMatchObject({ active: true, mounted: false, revision: 1 });
    expect(draft.owns(second)).toBe(true);
    draft.release(second);
    expect(draft.owns(second)).toBe(false);
    expect(draft.edit(second, "late")).toBe(false);
  });
});

describe("outside changes", () => {
  it.each([
    { name: "the stored text comes back", type: [], flying: false, source: "start", result: "same", body: "start" },
    { name: "the text being sent lands", type: ["mine"], flying: true, source: "mine", result: "same", body: "mine" },
    { name: "a clean draft", type: [], flying: false, source: "theirs", result: "adopted", body: "theirs" },
    { name: "a dirty draft equal to the source", type: ["theirs"], flying: false, source: "theirs", result: "adopted", body: "theirs" },
    { name: "a dirty draft", type: ["mine"], flying: false, source: "theirs", result: "theirs", body: "mine" },
    { name: "a clean draft with a save in flight", type: ["mine", "start"], flying: true, source: "theirs", result: "theirs", body: "start" },
  ])("$name: $result", async ({ type, flying, source, result, body }) => {
    const { store, draft, lease } = setup();
    store.hold = new Promise(() => {});
    for (const [index, text] of type.entries()) {
      draft.edit(lease, text);
      if (flying && index === 0) void draft.flush(lease, false);
    }
    expect(draft.outside(source)).toBe(result);
    expect(draft.body).toBe(body);
    if (result === "adopted") expect(draft).toMatchObject({ dirty: false, sent: source, base: contentHash(source), error: "" });
  });

  it("after adopting a stored body equal to the draft, the next save is based on it", async () => {
    const { store, draft, lease } = setup();
    draft.edit(lease, "written twice");
    store.body = "written twice";
    expect(draft.outside("written twice")).toBe("adopted");
    draft.edit(lease, "written twice, then more");
    expect(await draft.flush(lease, true)).toBe(true);
    expect(store.calls).toEqual([{ body: "written twice, then more", base: contentHash("written twice") }]);
  });
});
