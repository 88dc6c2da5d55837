import { describe, expect, it, vi } from "vitest";
import { layers } from "../../frame/layers/layer-stack";
import { closePicker, openPicker, pickers } from "./picker-state.svelte";

const request = (label: string, onclose: () => void) => ({ kind: "select" as const, label, options: ["a"], onclose });

describe("the one open picker", () => {
  it("replaces the open picker, and is what Escape closes, once", () => {
    const first = vi.fn();
    const second = vi.fn();
    openPicker(request("First", first));
    const close = openPicker(request("Second", second));
    expect(first).toHaveBeenCalledOnce();
    expect(pickers.current?.request.label).toBe("Second");

    expect(layers.closeTop()).toBe(true);
    expect(pickers.current).toBeNull();
    close();
    closePicker();
    expect(second).toHaveBeenCalledOnce();
    expect(layers.closeTop()).toBe(false);
  });

  it("leaves a later picker open when an earlier one's close function runs", () => {
    const closeFirst = openPicker(request("First", () => {}));
    openPicker(request("Second", () => {}));
    closeFirst();
    expect(pickers.current?.request.label).toBe("Second");
    closePicker();
  });
});
