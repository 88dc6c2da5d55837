import { describe, expect, it } from "vitest";
import type { PaneKind } from "./pane-limits";
import { splitterKeySize } from "./splitter-keys";

type Case = [PaneKind, number, string, { shift?: boolean; edge?: "end" | "start"; width?: number }, number | null];

describe("splitter keys", () => {
  it.each<Case>([
    ["tree", 280, "ArrowRight", {}, 296],
    ["tree", 280, "ArrowRight", { shift: true }, 344],
    ["tree", 280, "ArrowLeft", {}, 264],
    ["tree", 280, "ArrowLeft", { edge: "start" }, 296],
    ["tree", 280, "ArrowRight", { edge: "start", shift: true }, 216],
    ["tree", 280, "Home", {}, 200],
    ["tree", 280, "End", {}, 420],
    ["tree", 410, "ArrowRight", {}, 420],
    ["tree", 205, "ArrowLeft", { shift: true }, 200],
    ["tree", 0, "ArrowRight", {}, 200],
    ["tree", 280, "ArrowUp", {}, null],
    ["tree", 280, "Enter", {}, null],
    ["tree", 280, "a", {}, null],
    // A fractional maximum caps at that share of the window, not at the current size.
    ["terminal", 460, "ArrowRight", { width: 1000 }, 476],
    ["terminal", 690, "ArrowRight", { width: 1000, shift: true }, 700],
    ["terminal", 460, "End", { width: 1000 }, 700],
    ["todoLane", 320, "End", { width: 1200 }, 600],
    // The minimum wins in a window too narrow for both limits.
    ["todoLane", 260, "End", { width: 400 }, 260],
    ["todoLane", 260, "ArrowRight", { width: 400 }, 260],
  ])("%s at %i with %s %o gives %s", (kind, size, key, options, expected) => {
    const { shift = false, edge = "end", width = 1512 } = options;
    expect(splitterKeySize(kind, size, key, { shift, edge, width })).toBe(expected);
  });
});
