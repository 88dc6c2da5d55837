import { describe, expect, it } from "vitest";
import { revealScroll, wheelScroll, type WheelPress } from "./tab-scroll";

// 40 px tabs: a step of 44; a 216 px view shows five whole tabs.
const W = 40;
const VIEW = 216;
const MAX = 440;

describe("revealing the shown tab", () => {
  it.each<[string, number, number, number]>([
    ["a tab in view stays put", 88, 3, 88],
    ["a tab left of the view brings its step to the start", 176, 2, 88],
    ["a tab right of the view scrolls by whole steps until it shows", 0, 7, 132],
    ["the last tab scrolls no further than the list goes", 0, 14, MAX],
    ["half a pixel of rounding is not hidden", 88.4, 2, 88.4],
    ["no shown tab leaves the list alone", 44, -1, 44],
  ])("%s", (_name, current, index, expected) => {
    expect(revealScroll(current, VIEW, MAX, index, W)).toBe(expected);
  });
});

const wheel = (deltaY: number, extra: Partial<WheelPress> = {}): WheelPress => ({ deltaX: 0, deltaY, deltaMode: 0, ctrlKey: false, metaKey: false, ...extra });

describe("the wheel over a tab list", () => {
  it.each<[string, WheelPress, number]>([
    ["a small pixel turn moves at least one step", wheel(10), 44],
    ["a large pixel turn moves by its pixels", wheel(120), 120],
    ["upward turns scroll toward the start", wheel(-120), -120],
    ["line mode counts 36 px a line", wheel(3, { deltaMode: 1 }), 108],
    ["page mode counts the list's width a page", wheel(1, { deltaMode: 2 }), 300],
    ["a mainly sideways turn is left to the browser", wheel(10, { deltaX: 20 }), 0],
    ["Ctrl zooms instead", wheel(120, { ctrlKey: true }), 0],
    ["⌘ zooms instead", wheel(120, { metaKey: true }), 0],
  ])("%s", (_name, press, expected) => {
    expect(wheelScroll(press, 44, 300)).toBe(expected);
  });
});
