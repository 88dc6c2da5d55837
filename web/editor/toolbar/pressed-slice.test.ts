import { describe, expect, it } from "vitest";
import { pressedStates } from "../format/pressed";
import { pressedAround } from "./pressed-slice";

const reader = (text: string) => ({ length: text.length, sliceString: (a: number, b: number) => text.slice(a, b) });
const filler = "lorem ipsum ".repeat(20);
const long = `a**${filler}**b`;

describe("pressed states from a slice around the selection", () => {
  // Each case must read the same as the whole text does.
  it.each([
    ["bold around", `${filler}**word**${filler}`, filler.length + 2, filler.length + 6],
    ["bold inside", `${filler}**word**${filler}`, filler.length, filler.length + 8],
    ["italic around", `${filler}*word*${filler}`, filler.length + 1, filler.length + 5],
    ["italic in bold is not italic", `${filler}***word***`, filler.length + 3, filler.length + 7],
    ["plain", `${filler}word${filler}`, filler.length, filler.length + 4],
    ["long bold selection", long, 1, long.length - 1],
    ["long selection inside bold", long, 3, long.length - 3],
    ["long plain selection", long, 4, long.length - 4],
    ["backwards", `**w**`, 3, 2],
  ])("%s", (_name, text, from, to) => {
    const line = "## Heading";
    const expected = pressedStates(text, { from, to }, line);
    expect(pressedAround(reader(text), { from, to }, line)).toEqual(expected);
  });

  it("the long cases really are pressed or not", () => {
    expect(pressedAround(reader(long), { from: 1, to: long.length - 1 }, "x").bold).toBe(true);
    expect(pressedAround(reader(long), { from: 3, to: long.length - 3 }, "x").bold).toBe(true);
    expect(pressedAround(reader(long), { from: 4, to: long.length - 4 }, "x").bold).toBe(false);
  });
});
