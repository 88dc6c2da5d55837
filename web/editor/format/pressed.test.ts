import { describe, expect, it } from "vitest";
import { pressedStates } from "./pressed";

describe("pressedStates", () => {
  it.each([
    ["bold around the selection", "a **b** c", 4, 5, "a **b** c", { bold: true, italic: false, level: 0 }],
    ["bold inside the selection", "**b**", 0, 5, "**b**", { bold: true, italic: false, level: 0 }],
    ["italic around the selection", "*b*", 1, 2, "*b*", { bold: false, italic: true, level: 0 }],
    ["bold italic shows bold only", "***b***", 3, 4, "***b***", { bold: true, italic: false, level: 0 }],
    ["plain text", "a b", 0, 1, "a b", { bold: false, italic: false, level: 0 }],
    ["the caret line's heading level", "x\n### t", 7, 7, "### t", { bold: false, italic: false, level: 3 }],
    ["seven marks are no heading", "####### t", 0, 0, "####### t", { bold: false, italic: false, level: 0 }],
  ])("%s", (_name, text, from, to, line, states) => {
    expect(pressedStates(text, { from, to }, line)).toEqual(states);
  });
});
