import { describe, expect, it } from "vitest";
import { UndoStack } from "./undo-stack.svelte";

function stackOf(...txs: string[]): UndoStack {
  const stack = new UndoStack();
  for (const tx of txs) stack.push(tx);
  return stack;
}

describe("undo stack", () => {
  it("keeps the last 100 and clears redo on push", () => {
    const stack = stackOf(...Array.from({ length: 101 }, (_, i) => `t${i}`));
    expect(stack.undoList).toHaveLength(100);
    expect(stack.undoList[0]).toBe("t1");
    stack.popUndo();
    expect(stack.redoList).toEqual(["t100"]);
    stack.push("n");
    expect(stack.redoList).toEqual([]);
  });

  it("pops undo onto redo and back", () => {
    const stack = stackOf("a", "b");
    const version = stack.stackVersion;
    expect(stack.popUndo()).toBe("b");
    expect(stack.top).toBe("a");
    expect(stack.popRedo()).toBe("b");
    expect(stack.top).toBe("b");
    expect(stack.stackVersion).toBe(version + 2);
  });

  it("takes to a transaction: it and everything after go to redo in their order", () => {
    const stack = stackOf("a", "b", "c", "b2");
    stack.takeTo("b");
    expect([stack.undoList, stack.redoList]).toEqual([["a"], ["b", "c", "b2"]]);
    stack.takeTo("zzz");
    expect([stack.undoList, stack.redoList]).toEqual([["a"], ["b", "c", "b2"]]);
  });
});
