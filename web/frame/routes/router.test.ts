import { describe, expect, expectTypeOf, it } from "vitest";
import { createRouter, type RouterWindow } from "./router.svelte";

interface Entry {
  state: unknown;
  hash: string;
}

/**
 * A window with a browser's history rules: a push drops the entries ahead, fragment navigation
 * (a typed hash or a set `location.hash`) adds a stateless entry and fires popstate at once and
 * hashchange later, and Back and Forward land later. `settle()` delivers what is due.
 */
class FakeWindow implements RouterWindow {
  entries: Entry[];
  index = 0;
  failing = false;
  #listeners = new Map<string, Set<() => void>>();
  #due: Array<() => void> = [];

  constructor(hash = "", state: unknown = null) {
    this.entries = [{ state, hash }];
  }

  get current(): Entry {
    return this.entries[this.index]!;
  }

  readonly history = {
    win: this,
    get state(): unknown {
      return this.win.current.state;
    },
    pushState(state: unknown, _: string, url?: string): void {
      this.win.check();
      this.win.entries.splice(this.win.index + 1, Infinity, { state: structuredClone(state), hash: url ?? this.win.current.hash });
      this.win.index += 1;
    },
    replaceState(state: unknown, _: string, url?: string): void {
      this.win.check();
      this.win.entries[this.win.index] = { state: structuredClone(state), hash: url ?? this.win.current.hash };
    },
    back(): void {
      this.win.traverse(-1);
    },
    forward(): void {
      this.win.traverse(1);
    },
  };

  readonly location = {
    win: this,
    get hash(): string {
      return this.win.current.hash;
    },
    set hash(value: string) {
      this.win.typeHash(value);
    },
    replace(url: string): void {
      this.win.typeHash(url, true);
    },
  };

  check(): void {
    if (this.failing) throw new DOMException("History is not allowed here", "SecurityError");
  }

  /** A hash typed into the address bar, or set on the location. */
  typeHash(value: string, replace = false): void {
    const hash = value.startsWith("#") ? value : `#${value}`;
    if (hash === this.current.hash) return;
    if (replace) {
      this.entries[this.index] = { state: null, hash };
    } else {
      this.entries.splice(this.index + 1, Infinity, { state: null, hash });
      this.index += 1;
    }
    this.fire("popstate");
    this.#due.push(() => this.fire("hashchange"));
  }

  traverse(delta: number): void {
    this.#due.push(() => {
      const next = this.index + delta;
      if (next < 0 || next >= this.entries.length) return;
      const before = this.current.hash;
      this.index = next;
      this.fire("popstate");
      if (this.current.hash !== before) this.fire("hashchange");
    });
  }

  settle(): void {
    while (this.#due.length) this.#due.shift()!();
  }

  fire(type: string): void {
    for (const listener of [...(this.#listeners.get(type) ?? [])]) listener();
  }

  listenerCount(): number {
    return [...this.#listeners.values()].reduce((n, set) => n + set.size, 0);
  }

  addEventListener(type: string, listener: () => void): void {
    if (!this.#listeners.has(type)) this.#listeners.set(type, new Set());
    this.#listeners.get(type)!.add(listener);
  }

  removeEventListener(type: string, listener: () => void): void {
    this.#listeners.get(type)?.delete(listener);
  }
}

function started(hash = "#/notes", state: unknown = null) {
  const win = new FakeWindow(hash, state);
  const router = createRouter(win);
  const stop = router.start();
  return { win, router, stop, flags: () => [router.state.hash, router.state.canBack, router.state.canForward] };
}

describe("router", () => {
  it("accepts a browser window", () => {
    expectTypeOf<Window>().toExtend<RouterWindow>();
  });

  it.each([
    ["", null, "#/inbox", { kora: 0 }, [false, false]],
    ["#", null, "#/inbox", { kora: 0 }, [false, false]],
    ["#/notes", { other: 1 }, "#/notes", { other: 1, kora: 0 }, [false, false]],
    ["#/notes", { kora: 2 }, "#/notes", { kora: 2 }, [true, false]],
  ])("starts on %j with state %j", (hash, state, expected, entry, flags) => {
    const { win, router, flags: now } = started(hash, state);
    expect(now()).toEqual([expected, ...flags]);
    expect(win.entries).toEqual([{ state: entry, hash: expected }]);
    expect(router.loc.hash).toBe(expected);
  });

  it("adds nothing for the current hash, and replaces without counting", () => {
    const { win, router, flags } = started("#/notes");
    router.go("#/notes");
    router.go("/notes");
    expect(win.entries).toHaveLength(1);
    router.go("/todos");
    expect(flags()).toEqual(["#/todos", true, false]);
    router.go("#/todos/today", { replace: true });
    expect(win.entries).toEqual([
      { state: { kora: 0 }, hash: "#/notes" },
      { state: { kora: 1 }, hash: "#/todos/today" },
    ]);
    expect(flags()).toEqual(["#/todos/today", true, false]);
  });

  it("keeps what else a replaced entry carries, such as a reload mark", () => {
    const { win, router } = started("#/", { kora: 0, chunkReload: true });
    router.go("#/notes", { replace: true });
    expect(win.entries).toEqual([{ state: { kora: 0, chunkReload: true }, hash: "#/notes" }]);
    router.go("#/todos");
    expect(win.entries[1]).toEqual({ state: { kora: 1 }, hash: "#/todos" });
  });

  it("counts a hash the way the address bar writes it only once", () => {
    const { win, router } = started("#/notes");
    router.go("#/notes/a b");
    router.go("#/notes/a%20b");
    expect(win.entries.map((entry) => entry.hash)).toEqual(["#/notes", "#/notes/a%20b"]);
  });

  it("walks back and forward on its own counter", () => {
    const { win, router, flags } = started("#/notes");
    router.go("#/todos");
    router.go("#/calendar/week/2026-03-02");
    router.back();
    expect(flags()).toEqual(["#/calendar/week/2026-03-02", true, false]);
    win.settle();
    expect(flags()).toEqual(["#/todos", true, true]);
    router.back();
    win.settle();
    expect(flags()).toEqual(["#/notes", false, true]);
    router.forward();
    win.settle();
    expect(flags()).toEqual(["#/todos", true, true]);
    router.go("#/people");
    expect(flags()).toEqual(["#/people", true, false]);
    router.forward();
    win.settle();
    expect(flags()).toEqual(["#/people", true, false]);
  });

  it("counts a typed hash once, stamps its entry, and walks back over it", () => {
    const { win, router, flags } = started("#/notes");
    win.typeHash("#/todos");
    win.settle();
    expect(flags()).toEqual(["#/todos", true, false]);
    expect(win.current.state).toEqual({ kora: 1 });
    router.back();
    win.settle();
    expect(flags()).toEqual(["#/notes", false, true]);
    router.forward();
    win.settle();
    expect(flags()).toEqual(["#/todos", true, false]);
  });

  it.each([
    ["popstate", "#/todos", ["#/todos", true, false]],
    ["popstate", "#/notes", ["#/notes", false, false]],
    ["hashchange", "#/todos", ["#/todos", true, false]],
    ["hashchange", "#/notes", ["#/notes", false, false]],
  ])("on a stateless %s to %s", (event, hash, expected) => {
    const { win, flags } = started("#/notes");
    win.entries.push({ state: null, hash });
    win.index = 1;
    win.fire(event);
    expect(flags()).toEqual(expected);
  });

  it("falls back to the location hash when history refuses, counting once", () => {
    const { win, router, flags } = started("#/notes");
    win.failing = true;
    router.go("#/todos");
    win.settle();
    expect(flags()).toEqual(["#/todos", true, false]);
    router.go("#/todos?sheet=x", { replace: true });
    win.settle();
    expect(flags()).toEqual(["#/todos?sheet=x", true, false]);
    expect(win.entries.map((entry) => entry.hash)).toEqual(["#/notes", "#/todos?sheet=x"]);
    router.back();
    win.settle();
    expect(flags()).toEqual(["#/notes", false, true]);
  });

  it("sets and removes query parameters of the current route", () => {
    const { win, router } = started("#/todos?view=x");
    router.setQuery({ sheet: "todo/01", view: null });
    expect(router.state.hash).toBe("#/todos?sheet=todo%2F01");
    router.setQuery({ sheet: "" }, { replace: true });
    expect(win.entries.map((entry) => entry.hash)).toEqual(["#/todos?view=x", "#/todos"]);
    expect([...router.loc.query]).toEqual([]);
  });

  it("parses with today, phone and the preferred view, and ignores a reader that fails", () => {
    let view: unknown = "month";
    const win = new FakeWindow("#/calendar");
    const router = createRouter(win, { calendarView: () => view });
    expect(router.loc.route).toEqual({ kind: "redirect", to: "#/calendar/month/2026-01" });
    router.state.today = "2026-03-04";
    expect(router.loc.route).toEqual({ kind: "redirect", to: "#/calendar/month/2026-03" });
    view = "year";
    router.state.phone = true;
    expect(router.loc.route).toEqual({ kind: "redirect", to: "#/calendar/day/2026-03-04" });
    const failing = createRouter(win, {
      calendarView: () => {
        throw new Error("no preferences yet");
      },
    });
    expect(failing.loc.route).toEqual({ kind: "redirect", to: "#/calendar/week/2025-12-29" });
  });

  it("stops listening, and starts only once", () => {
    const { win, router, stop, flags } = started("#/notes");
    expect(router.start()).toBe(stop);
    expect(win.listenerCount()).toBe(2);
    stop();
    expect(win.listenerCount()).toBe(0);
    win.typeHash("#/todos");
    win.settle();
    expect(flags()).toEqual(["#/notes", false, false]);
  });

  it("ignores a history that cannot step", () => {
    const { win, router } = started("#/notes");
    win.history.back = () => {
      throw new Error("detached");
    };
    expect(() => router.back()).not.toThrow();
  });
});
