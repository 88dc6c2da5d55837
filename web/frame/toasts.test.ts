import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { dismiss, pause, resume, toast, toasts } from "./toasts.svelte";

beforeEach(() => {
  vi.useFakeTimers();
  for (const item of toasts.items) dismiss(item.id);
});
afterEach(() => vi.useRealTimers());

const shown = () => toasts.items.map((item) => item.text);

describe("toasts", () => {
  it("shows at most three, dropping the oldest", () => {
    for (const text of ["a", "b", "c", "d"]) toast(text);
    expect(shown()).toEqual(["b", "c", "d"]);
  });

  it("keeps the name only where the text holds it", () => {
    toast("Renamed Plan", { name: "Plan", undoTx: "tx1", tone: "error" });
    toast("Renamed Plan", { name: "Other" });
    expect(toasts.items.map(({ id: _id, ...rest }) => rest)).toEqual([
      { text: "Renamed Plan", name: "Plan", undoTx: "tx1", tone: "error" },
      { text: "Renamed Plan" },
    ]);
  });

  it("goes after 6000 ms, or after its own time", () => {
    toast("default");
    toast("short", { ms: 1000 });
    vi.advanceTimersByTime(1000);
    expect(shown()).toEqual(["default"]);
    vi.advanceTimersByTime(4999);
    expect(shown()).toEqual(["default"]);
    vi.advanceTimersByTime(1);
    expect(shown()).toEqual([]);
  });

  it("holds while paused and resumes with what was left, at least 800 ms", () => {
    const id = toast("held");
    vi.advanceTimersByTime(2000);
    pause(id);
    vi.advanceTimersByTime(60_000);
    resume(id);
    vi.advanceTimersByTime(3999);
    expect(shown()).toEqual(["held"]);
    vi.advanceTimersByTime(1);
    expect(shown()).toEqual([]);

    const late = toast("late");
    vi.advanceTimersByTime(5900);
    pause(late);
    resume(late);
    vi.advanceTimersByTime(799);
    expect(shown()).toEqual(["late"]);
    vi.advanceTimersByTime(1);
    expect(shown()).toEqual([]);
  });
});
