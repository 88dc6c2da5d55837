import { describe, expect, it, vi } from "vitest";
import { claimEscape, decideEscape, setLiveDrag, type EscapePress } from "./escape-key";
import { createLayerStack, LAYER_RANKS } from "./layer-stack";

const press = (extra: Partial<EscapePress> = {}): EscapePress => ({ key: "Escape", isComposing: false, target: null, defaultPrevented: false, ...extra });

describe("who takes Escape", () => {
  it("snaps a live drag back before anything else, once", () => {
    const stack = createLayerStack();
    const sheet = vi.fn();
    stack.register(LAYER_RANKS.sheet, sheet);
    const snapBack = vi.fn();
    setLiveDrag(snapBack);
    expect(decideEscape(press(), stack)).toBe(true);
    expect([snapBack.mock.calls.length, sheet.mock.calls.length]).toEqual([1, 0]);
    expect(decideEscape(press(), stack)).toBe(true);
    expect(sheet).toHaveBeenCalledOnce();
  });

  it("leaves a drag that ended out of it", () => {
    const stack = createLayerStack();
    const snapBack = vi.fn();
    setLiveDrag(snapBack)();
    expect(decideEscape(press(), stack)).toBe(false);
    expect(snapBack).not.toHaveBeenCalled();
  });

  it("lets a composing field or a claiming field keep the key", () => {
    const stack = createLayerStack();
    const menu = vi.fn();
    stack.register(LAYER_RANKS.menu, menu);
    const field = {};
    let clearing = true;
    const release = claimEscape(field, () => clearing);
    expect(decideEscape(press({ isComposing: true }), stack)).toBe(true);
    expect(decideEscape(press({ target: field as EventTarget }), stack)).toBe(true);
    expect(menu).not.toHaveBeenCalled();
    clearing = false;
    expect(decideEscape(press({ target: field as EventTarget }), stack)).toBe(true);
    expect(menu).toHaveBeenCalledOnce();
    release();
  });

  it("leaves the key to the page when nothing is open, and other keys alone", () => {
    const stack = createLayerStack();
    expect(decideEscape(press(), stack)).toBe(false);
    stack.register(LAYER_RANKS.sheet, vi.fn());
    expect(decideEscape(press({ key: "Enter" }), stack)).toBe(false);
    expect(stack.ids).toHaveLength(1);
  });
});
