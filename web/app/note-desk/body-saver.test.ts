import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { contentHash } from "../../core/index";
import { BodySaver, LEAVE_DELAY_MS, TYPING_PAUSE_MS } from "./body-saver";

interface Call {
  body: string;
  base: string;
  settle: (error?: Error) => void;
}

function harness(stored = "# Plan\n") {
  const calls: Call[] = [];
  const errors: string[] = [];
  const saver = new BodySaver({
    stored,
    send: (body, base) =>
      new Promise<void>((resolve, reject) => calls.push({ body, base, settle: (error) => (error ? reject(error) : resolve()) })),
    onError: (message) => errors.push(message),
  });
  return { saver, calls, errors };
}

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe("BodySaver", () => {
  it("saves once typing pauses, based on the stored text", async () => {
    const { saver, calls } = harness();
    saver.input("# Plan\na");
    await vi.advanceTimersByTimeAsync(TYPING_PAUSE_MS - 1);
    saver.input("# Plan\nab");
    await vi.advanceTimersByTimeAsync(TYPING_PAUSE_MS - 1);
    expect(calls).toHaveLength(0);
    await vi.advanceTimersByTimeAsync(1);
    expect(calls.map(({ body, base }) => ({ body, base }))).toEqual([{ body: "# Plan\nab", base: contentHash("# Plan\n") }]);
  });

  it("saves sooner once the editor is left, and not at all when nothing changed", async () => {
    const { saver, calls } = harness();
    saver.left();
    await vi.advanceTimersByTimeAsync(TYPING_PAUSE_MS);
    expect(calls).toHaveLength(0);
    saver.input("x");
    saver.left();
    await vi.advanceTimersByTimeAsync(LEAVE_DELAY_MS);
    expect(calls).toHaveLength(1);
  });

  it("sends what was typed during a save next, based on the text that save stored", async () => {
    const { saver, calls } = harness("a");
    saver.input("ab");
    const flushed = saver.flush();
    saver.input("abc");
    calls[0]!.settle();
    await vi.advanceTimersByTimeAsync(0);
    expect(calls[1]).toMatchObject({ body: "abc", base: contentHash("ab") });
    calls[1]!.settle();
    await flushed;
    expect(saver.dirty).toBe(false);
  });

  it("keeps refused text, reports it, and fails the flush until a save succeeds", async () => {
    const { saver, calls, errors } = harness("a");
    saver.input("ab");
    const first = saver.flush();
    calls[0]!.settle(new Error("This note changed elsewhere"));
    await expect(first).rejects.toThrow("This note changed elsewhere");
    expect(errors).toEqual(["This note changed elsewhere"]);
    expect(saver.text).toBe("ab");
    expect(saver.dirty).toBe(true);

    const second = saver.flush();
    expect(calls[1]).toMatchObject({ body: "ab", base: contentHash("a") });
    calls[1]!.settle();
    await expect(second).resolves.toBeUndefined();
  });

  it("adopts a stored text changed elsewhere only with nothing unsaved", async () => {
    const { saver, calls } = harness("# Untitled\n");
    expect(saver.adopt("# Budget\n")).toBe(true);
    expect(saver.text).toBe("# Budget\n");
    saver.input("# Budget\nx");
    expect(saver.adopt("# Other\n")).toBe(false);
    const flushed = saver.flush();
    expect(calls[0]!.base).toBe(contentHash("# Budget\n"));
    calls[0]!.settle();
    await flushed;
  });
});
