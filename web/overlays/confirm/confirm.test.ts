import { describe, expect, it } from "vitest";
import { answerConfirm, attachConfirmHost, confirm, confirmation } from "./confirm.svelte";

describe("confirm", () => {
  it("answers at once when no host can ask", async () => {
    expect(await confirm({ title: "Delete?" })).toEqual({ ok: false });
    expect(confirmation.current).toBeNull();
  });

  it("cancels a request that a newer one replaces, and ignores late answers to it", async () => {
    const detach = attachConfirmHost();
    try {
      const first = confirm({ title: "First?" });
      const firstId = confirmation.current!.id;
      const second = confirm({ title: "Second?", input: { label: "Name", value: "x" } });
      expect(await first).toEqual({ ok: false });
      answerConfirm(firstId, { ok: true });
      expect(confirmation.current?.request.title).toBe("Second?");
      answerConfirm(confirmation.current!.id, { ok: true, value: "y" });
      expect(await second).toEqual({ ok: true, value: "y" });
      expect(confirmation.current).toBeNull();
    } finally {
      detach();
    }
  });

  it("cancels what is shown when the last host goes", async () => {
    const one = attachConfirmHost();
    const two = attachConfirmHost();
    const asked = confirm({ title: "Leave?" });
    two();
    two();
    expect(confirmation.current?.request.title).toBe("Leave?");
    one();
    expect(await asked).toEqual({ ok: false });
    expect(await confirm({ title: "Again?" })).toEqual({ ok: false });
  });
});
