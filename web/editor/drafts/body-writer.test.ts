import { describe, expect, it } from "vitest";
import { contentHash } from "../../core/index";
import type { SendResult } from "./draft";
import { createBodyWriter, dispatchBodySend } from "./body-writer";

/** A send whose calls are answered one by one by the test. */
function heldSend() {
  const calls: { id: string; body: string; base: string; answer: (result: SendResult | Error) => void }[] = [];
  const send = (id: string, body: string, base: string) =>
    new Promise<SendResult>((resolve, reject) => {
      calls.push({ id, body, base, answer: (result) => (result instanceof Error ? reject(result) : resolve(result)) });
    });
  return { calls, send };
}

const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

describe("body writer", () => {
  it("keeps one call per note in flight and merges later saves into one of the newest text, based on the text in flight", async () => {
    const { calls, send } = heldSend();
    const writer = createBodyWriter(send);
    const first = writer.save("n1", "a", "base-0");
    const merged = ["ab", "abc", "abcd"].map((text) => writer.save("n1", text, "stale"));
    const other = writer.save("n2", "x", "base-x");
    await settle();
    expect(calls.map(({ id, body, base }) => [id, body, base])).toEqual([
      ["n1", "a", "base-0"],
      ["n2", "x", "base-x"],
    ]);
    expect(writer.latest("n1")).toBe("abcd");
    calls[0]!.answer({ ok: true });
    expect(await first).toEqual({ ok: true });
    await settle();
    expect(calls.slice(2).map(({ body, base }) => [body, base])).toEqual([["abcd", contentHash("a")]]);
    expect(writer.latest("n1")).toBe("abcd");
    calls[2]!.answer({ ok: false, message: "Refused" });
    expect(await Promise.all(merged)).toEqual(Array(3).fill({ ok: false, message: "Refused" }));
    expect(writer.latest("n1")).toBeUndefined();
    calls[1]!.answer({ ok: true });
    expect(await other).toEqual({ ok: true });
    expect(calls).toHaveLength(3);
  });

  it.each([
    { name: "refused with a message", answer: { ok: false as const, message: "Invalid body" }, waiting: { ok: false, message: "Invalid body" } },
    { name: "refused without one", answer: { ok: false as const }, waiting: { ok: false } },
    { name: "thrown", answer: new Error("Disk full"), waiting: { ok: false, message: "Disk full" } },
  ])("a call $name fails the saves waiting behind it with its message", async ({ answer, waiting }) => {
    const { calls, send } = heldSend();
    const writer = createBodyWriter(send);
    const first = writer.save("n1", "a", "base-0").catch((error: Error) => error);
    const later = writer.save("n1", "ab", "base-0");
    await settle();
    calls[0]!.answer(answer);
    expect(await first).toEqual(answer);
    expect(await later).toEqual(waiting);
    expect(calls).toHaveLength(1);
    writer.save("n1", "abc", "base-0");
    await settle();
    expect(calls.map((call) => call.body)).toEqual(["a", "abc"]);
  });
});

describe("body.set through dispatch", () => {
  it.each([
    { name: "stored", fail: null, answer: { ok: true } },
    { name: "refused", fail: "A page is limited to 1 MB", answer: { ok: false, message: "A page is limited to 1 MB" } },
    { name: "refused without a message", fail: "", answer: { ok: false } },
  ])("$name", async ({ fail, answer }) => {
    const seen: unknown[] = [];
    const send = dispatchBodySend(async (op, args, options) => {
      seen.push([op, args, options.quiet]);
      if (fail === null) return {} as never;
      options.onError?.({ message: fail } as never);
      return undefined;
    });
    expect(await send("n1", "text", "hash")).toEqual(answer);
    expect(seen).toEqual([["body.set", { id: "n1", body: "text", base: "hash" }, true]]);
  });
});
