import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { BANNER_MS, banners, dismissBanner, newestBanner, pauseBanner, pushBanner, resumeBanner } from "./banners.svelte";

const titles = () => banners.items.map((item) => item.title);

describe("banners", () => {
  beforeEach(() => {
    vi.useFakeTimers();
  });
  afterEach(() => {
    for (const item of banners.items) dismissBanner(item.id);
    vi.useRealTimers();
  });

  it("keeps the three newest and lets each go after 12 s", () => {
    for (const title of ["a", "b", "c"]) {
      pushBanner({ title });
      vi.advanceTimersByTime(1000);
    }
    pushBanner({ title: "d" });
    expect(titles()).toEqual(["b", "c", "d"]);
    // "b" came at 1000 ms, now is 3000 ms.
    vi.advanceTimersByTime(BANNER_MS - 2001);
    expect(titles()).toEqual(["b", "c", "d"]);
    vi.advanceTimersByTime(1);
    expect(titles()).toEqual(["c", "d"]);
    vi.advanceTimersByTime(2000);
    expect(titles()).toEqual([]);
  });

  it("puts a banner with the same key in the old one's place, as the newest", () => {
    pushBanner({ title: "first", key: "todo:1#r" });
    pushBanner({ title: "other", key: "todo:2#r" });
    vi.advanceTimersByTime(5000);
    pushBanner({ title: "again", key: "todo:1#r", owner: "todo:1" });
    expect(titles()).toEqual(["other", "again"]);
    expect(newestBanner()?.title).toBe("again");
    expect(newestBanner((item) => item.owner === undefined)?.title).toBe("other");
    vi.advanceTimersByTime(BANNER_MS - 5000);
    expect(titles()).toEqual(["again"]);
  });

  it.each([
    // [held from, held for, time left when let go]
    [5000, 60_000, 7000],
    [11_000, 4000, 1500],
    [0, 100, BANNER_MS],
  ])("held at %i ms for %i ms, it stays %i ms after it is let go", (from, held, left) => {
    const id = pushBanner({ title: "held" });
    vi.advanceTimersByTime(from);
    pauseBanner(id);
    pauseBanner(id);
    vi.advanceTimersByTime(held);
    resumeBanner(id);
    resumeBanner(id);
    vi.advanceTimersByTime(left - 1);
    expect(titles()).toEqual(["held"]);
    vi.advanceTimersByTime(1);
    expect(titles()).toEqual([]);
  });
});
