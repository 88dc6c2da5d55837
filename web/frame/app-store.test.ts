import { flushSync } from "svelte";
import { describe, expect, it } from "vitest";
import { applyChanges } from "../core/index";
import { AppStore } from "./app-store.svelte";

describe("AppStore", () => {
  it("starts with an empty vault and the window's defaults", () => {
    const store = new AppStore();
    expect(store.state.recs.size).toBe(0);
    expect(store).toMatchObject({
      version: 0,
      ready: false,
      now: "2026-01-01T00:00:00",
      today: "2026-01-01",
      width: 1512,
      phone: false,
      rail: false,
      backendKind: "local",
      error: null,
      chunkFailed: false,
      notices: [],
    });
    expect(store.status).toEqual({ online: true, pending: 0, locked: false, channel: "" });
  });

  it("counts a version only when the state is a different object", () => {
    const store = new AppStore();
    const first = store.state;
    store.state = first;
    expect(store.version).toBe(0);
    const next = applyChanges(first, []);
    store.state = next;
    store.state = next;
    expect(store.version).toBe(1);
    expect(store.state).toBe(next);
  });

  it.each([
    [760, true, false],
    [761, false, true],
    [999, false, true],
    [1000, false, false],
  ])("at width %i: phone %s, rail %s", (width, phone, rail) => {
    const store = new AppStore();
    store.width = width;
    flushSync();
    expect([store.phone, store.rail]).toEqual([phone, rail]);
  });

  it("derives today from now", () => {
    const store = new AppStore();
    store.now = "2026-03-14T23:59:00";
    expect(store.today).toBe("2026-03-14");
  });
});
