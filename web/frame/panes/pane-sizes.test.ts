import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { app } from "../app-store.svelte";
import { getPref, installPrefs } from "../prefs/pref-store.svelte";
import type { PaneKind } from "./pane-limits";
import { ANIMATION_MS, PaneSizes, WRITE_DELAY_MS } from "./pane-sizes.svelte";

let writes: unknown[];
let panes: PaneSizes;

function install(stored: Record<string, unknown> = {}) {
  writes = [];
  installPrefs({ panes: stored }, (next) => writes.push(next["panes"]));
}

beforeEach(() => {
  vi.useFakeTimers();
  app.width = 1512;
  install();
  panes = new PaneSizes();
});

afterEach(() => {
  vi.useRealTimers();
  installPrefs({});
});

describe("pane drags", () => {
  it.each<[PaneKind, string, Record<string, unknown>, number, number, unknown]>([
    ["tree", "ending below its snap width collapses", {}, 280, 120, { size: 280, collapsed: true }],
    ["tree", "from collapsed ending at its snap width stays collapsed", { size: 300, collapsed: true }, 0, 140, undefined],
    ["tree", "from collapsed ending past its snap width expands to the minimum", { size: 300, collapsed: true }, 0, 141, { size: 200 }],
    ["tree", "within the limits keeps the width", { size: 300 }, 300, 333, { size: 333 }],
    ["tree", "past the maximum stops there", {}, 280, 900, { size: 420 }],
    // 1058 of 1512 px.
    ["terminal", "past its fractional maximum stops there", {}, 460, 1400, { size: 0.6997 }],
    ["sheet", "without snap keeps its minimum", {}, 480, 50, { size: 380 }],
    ["sidebar", "from its rail ending at its snap width changes nothing", {}, 52, 140, undefined],
    ["sidebar", "from its rail ending past its snap width expands it", {}, 52, 150, { size: 180 }],
  ])("a %s drag %s", (kind, _name, entry, from, to, stored) => {
    install({ [kind]: entry });
    panes.begin(kind, from);
    panes.drag(from + 7);
    panes.drag(to);
    panes.end();
    expect(writes).toEqual(stored === undefined ? [] : [{ [kind]: stored }]);
  });

  it.each<[string, number, number | null]>([
    ["at the snap width", 140, null],
    ["past the snap width, below the minimum", 150, 200],
    ["beyond the maximum", 500, 420],
  ])("shows a tree dragged from collapsed %s at %s", (_name, px, shown) => {
    install({ tree: { size: 300, collapsed: true } });
    panes.begin("tree", 0);
    panes.drag(px);
    expect(panes.want("tree")).toBe(shown);
    expect(panes.want("sidebar")).toBe(232);
  });

  it("writes nothing for a press without movement", () => {
    panes.begin("tree", 280);
    panes.drag(280.2);
    panes.end();
    expect(writes).toEqual([]);
    expect(panes.want("tree")).toBe(280);
  });
});

describe("stored pane sizes", () => {
  it.each<[string, PaneKind, unknown, number, number]>([
    ["an oversize", "tree", { size: 9000 }, 1512, 420],
    ["an undersize", "sidebar", { size: 12 }, 1512, 180],
    ["a text", "tree", { size: "wide" }, 1512, 280],
    ["no number", "tree", { size: null }, 1512, 280],
    ["an infinite size", "tree", { size: Infinity }, 1512, 280],
    ["a bare number", "tree", 300, 1512, 280],
    ["a terminal fraction", "terminal", { size: 0.5 }, 1200, 600],
    ["a terminal fraction above its maximum", "terminal", { size: 0.9 }, 1000, 700],
    ["a terminal in a narrow window", "terminal", { size: 0.3 }, 400, 320],
    ["a lane in a narrow window", "todoLane", {}, 400, 260],
    ["a lane in a window of unknown width", "todoLane", { size: 2000 }, 0, 756],
  ])("%s reads within the limits", (_name, kind, entry, width, expected) => {
    install({ [kind]: entry });
    app.width = width;
    expect(panes.size(kind)).toBe(expected);
    expect(panes.want(kind)).toBe(expected);
  });

  it("reads a collapsed pane as hidden, and anything else as not collapsed", () => {
    install({ tree: { size: 300, collapsed: true }, sidebar: { size: 200, collapsed: "yes" } });
    expect([panes.collapsed("tree"), panes.want("tree"), panes.size("tree")]).toEqual([true, null, 300]);
    expect([panes.collapsed("sidebar"), panes.want("sidebar")]).toEqual([false, 200]);
  });

  it("stores the terminal as a fraction of the window width", () => {
    app.width = 1000;
    panes.set("terminal", 500);
    panes.flush();
    expect(getPref("panes")).toEqual({ terminal: { size: 0.5 } });
    app.width = 1200;
    expect(panes.size("terminal")).toBe(600);
  });
});

describe("pane size writes", () => {
  it("writes a chosen width once, a moment after the last change, and expands a collapsed pane", () => {
    install({ tree: { size: 300, collapsed: true }, sheet: { size: 500 } });
    panes.set("tree", 310);
    expect(panes.want("tree")).toBe(310);
    vi.advanceTimersByTime(WRITE_DELAY_MS - 1);
    panes.set("tree", 330.4);
    vi.advanceTimersByTime(WRITE_DELAY_MS - 1);
    expect(writes).toEqual([]);
    expect(panes.pending()).toBe(true);
    vi.advanceTimersByTime(1);
    expect(writes).toEqual([{ tree: { size: 330 }, sheet: { size: 500 } }]);
    expect(panes.pending()).toBe(false);
  });

  it.each<[string, PaneKind, (p: PaneSizes) => void, unknown]>([
    ["collapse", "tree", (p) => p.setCollapsed("tree", true), { tree: { size: 300, collapsed: true }, sheet: { size: 500 } }],
    ["collapse without a stored size", "sidebar", (p) => p.setCollapsed("sidebar", true), { tree: { size: 300 }, sheet: { size: 500 }, sidebar: { size: 232, collapsed: true } }],
    ["reset", "sheet", (p) => p.reset("sheet"), { tree: { size: 300 } }],
  ])("writes a %s of the %s at once and animates it", (_name, kind, act, stored) => {
    install({ tree: { size: 300 }, sheet: { size: 500 } });
    act(panes);
    expect(writes).toEqual([stored]);
    expect(panes.animating(kind)).toBe(true);
    vi.advanceTimersByTime(ANIMATION_MS - 1);
    expect(panes.animating(kind)).toBe(true);
    vi.advanceTimersByTime(1);
    expect(panes.animating(kind)).toBe(false);
  });

  it("expands a collapsed pane to the size it had", () => {
    install({ tree: { size: 300, collapsed: true } });
    panes.setCollapsed("tree", false);
    expect(writes).toEqual([{ tree: { size: 300 } }]);
    expect(panes.want("tree")).toBe(300);
  });

  it("writes pending sizes on flush only when they differ from the stored ones", () => {
    install({ tree: { size: 300 } });
    panes.set("tree", 300);
    expect(panes.pending()).toBe(false);
    expect(panes.flush()).toBe(false);
    panes.set("tree", 320);
    expect(panes.flush()).toBe(true);
    vi.advanceTimersByTime(WRITE_DELAY_MS);
    expect(writes).toEqual([{ tree: { size: 320 } }]);
  });
});
