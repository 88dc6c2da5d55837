import { describe, expect, it } from "vitest";
import { placeFloating } from "./placement";

const viewport = { width: 1000, height: 700 };
const anchor = (top: number, left = 100) => ({ left, top, bottom: top + 30 });

describe("floating placement", () => {
  it.each([
    ["below the anchor when it fits", anchor(100), { width: 200, height: 300 }, { x: 100, y: 134, maxHeight: 558 }],
    ["above when only that side fits", anchor(600), { width: 200, height: 300 }, { x: 100, y: 296, maxHeight: 588 }],
    ["above from the top when that side is larger", anchor(400), { width: 200, height: 500 }, { x: 100, y: 8, maxHeight: 388 }],
    ["below when that side is larger", anchor(200), { width: 200, height: 600 }, { x: 100, y: 234, maxHeight: 458 }],
    ["kept 8 px from the right edge", anchor(100, 900), { width: 200, height: 100 }, { x: 792, y: 134, maxHeight: 558 }],
    ["kept 8 px from the left edge", anchor(100, -40), { width: 200, height: 100 }, { x: 8, y: 134, maxHeight: 558 }],
  ])("%s", (_, rect, size, expected) => {
    expect(placeFloating({ anchor: rect, size, viewport })).toEqual(expected);
  });

  it("clamps a point without an anchor and caps the height by the window", () => {
    expect(placeFloating({ size: { width: 300, height: 200 }, viewport, point: { x: 900, y: 650 } })).toEqual({ x: 692, y: 492, maxHeight: 684 });
  });

  it("keeps the left edge in a window narrower than the overlay", () => {
    expect(placeFloating({ anchor: anchor(100, 50), size: { width: 400, height: 100 }, viewport: { width: 300, height: 700 } }).x).toBe(8);
  });
});
