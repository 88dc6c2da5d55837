import { describe, expect, it, vi } from "vitest";
import { createLayerStack, LAYER_RANKS } from "./layer-stack";

describe("layer stack", () => {
  it("closes the highest rank first, the newest among equals, one per call", () => {
    const stack = createLayerStack();
    const closed: string[] = [];
    stack.register(LAYER_RANKS.sheet, () => closed.push("sheet"));
    stack.register(LAYER_RANKS.menu, () => closed.push("menu"));
    stack.register(LAYER_RANKS.dialog, () => closed.push("first dialog"));
    stack.register(LAYER_RANKS.dialog, () => closed.push("second dialog"));
    while (stack.closeTop());
    expect(closed).toEqual(["menu", "second dialog", "first dialog", "sheet"]);
    expect(stack.closeTop()).toBe(false);
  });

  it("forgets an entry that was removed, and one whose close threw", () => {
    const stack = createLayerStack();
    const sheet = vi.fn();
    const remove = stack.register(LAYER_RANKS.menu, () => {
      throw new Error("never called");
    });
    stack.register(LAYER_RANKS.sheet, sheet);
    stack.register(LAYER_RANKS.picker, () => {
      throw new Error("broken close");
    });
    remove();
    expect(() => stack.closeTop()).toThrow("broken close");
    expect(stack.closeTop()).toBe(true);
    expect(sheet).toHaveBeenCalledOnce();
    expect(stack.ids).toEqual([]);
  });

  it("gives a handle one entry at a time, released by its close", () => {
    const stack = createLayerStack();
    const handle = stack.handle(LAYER_RANKS.picker);
    const first = vi.fn();
    const second = vi.fn();
    handle.open(first);
    handle.open(second);
    expect(stack.ids).toHaveLength(1);
    expect(handle.isOpen).toBe(true);
    stack.closeTop();
    expect([first.mock.calls.length, second.mock.calls.length, handle.isOpen]).toEqual([0, 1, false]);
    handle.open(first);
    handle.release();
    expect(stack.closeTop()).toBe(false);
  });
});
