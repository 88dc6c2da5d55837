import { describe, expect, it } from "vitest";
import { defaultRail, drawnRail, moveRailTool, readRail, type RailArea, type RailId, type RailOrder } from "./rail";

const DEFAULT = defaultRail();

describe("readRail", () => {
  it.each<[string, unknown, RailOrder]>([
    ["nothing stored", undefined, DEFAULT],
    ["not an object", "new-tab", DEFAULT],
    ["a list is missing", { top: ["new-tab"] }, DEFAULT],
    [
      "all eight ids in a stored order",
      { top: ["files", "new-tab", "lock"], bottom: ["settings", "search", "recent", "bookmarks", "theme"] },
      { top: ["files", "new-tab", "lock"], bottom: ["settings", "search", "recent", "bookmarks", "theme"] },
    ],
    [
      "seven ids with search on top",
      { top: ["files", "search", "recent"], bottom: ["bookmarks", "theme", "settings", "lock"] },
      { top: ["files", "new-tab", "search", "recent"], bottom: ["bookmarks", "theme", "settings", "lock"] },
    ],
    [
      "seven ids with search at the bottom",
      { top: ["recent", "bookmarks", "files"], bottom: ["theme", "search", "settings", "lock"] },
      { top: ["recent", "bookmarks", "files"], bottom: ["theme", "new-tab", "search", "settings", "lock"] },
    ],
    ["seven ids missing another tool", { top: ["new-tab", "search", "recent", "bookmarks"], bottom: ["theme", "settings", "lock"] }, DEFAULT],
    [
      "a repeated id",
      { top: ["new-tab", "search", "recent", "bookmarks", "files", "files"], bottom: ["theme", "settings", "lock"] },
      DEFAULT,
    ],
    [
      "an unknown id",
      { top: ["new-tab", "search", "recent", "bookmarks", "files", "inbox"], bottom: ["theme", "settings", "lock"] },
      DEFAULT,
    ],
    ["an id that is not text", { top: ["new-tab", "search", "recent", "bookmarks", "files"], bottom: ["theme", "settings", 7] }, DEFAULT],
  ])("%s", (_, value, expected) => {
    expect(readRail(value)).toEqual(expected);
  });

  it("never shares its lists with the stored value or the default", () => {
    const stored = { top: ["new-tab", "search", "recent", "bookmarks", "files"], bottom: ["theme", "settings", "lock"] };
    const rail = readRail(stored);
    rail.top.pop();
    readRail(undefined).top.pop();
    expect(stored.top).toHaveLength(5);
    expect(readRail(undefined)).toEqual(DEFAULT);
  });
});

describe("moveRailTool", () => {
  it.each<[string, RailId, RailArea, RailId | undefined, RailOrder]>([
    [
      "up within its area",
      "recent",
      "top",
      "search",
      { top: ["new-tab", "recent", "search", "bookmarks", "files"], bottom: ["theme", "settings", "lock"] },
    ],
    [
      "to the end of its area",
      "new-tab",
      "top",
      undefined,
      { top: ["search", "recent", "bookmarks", "files", "new-tab"], bottom: ["theme", "settings", "lock"] },
    ],
    [
      "to the other area, appended above the lock",
      "files",
      "bottom",
      undefined,
      { top: ["new-tab", "search", "recent", "bookmarks"], bottom: ["theme", "settings", "files", "lock"] },
    ],
    [
      "to the other area before a tool",
      "theme",
      "top",
      "new-tab",
      { top: ["theme", "new-tab", "search", "recent", "bookmarks", "files"], bottom: ["settings", "lock"] },
    ],
    [
      "before a tool of the other area is an append",
      "search",
      "bottom",
      "files",
      { top: ["new-tab", "recent", "bookmarks", "files"], bottom: ["theme", "settings", "search", "lock"] },
    ],
    ["the lock stays", "lock", "top", "new-tab", DEFAULT],
    ["before itself changes nothing", "files", "top", "files", DEFAULT],
  ])("%s", (_, id, area, before, expected) => {
    const rail = defaultRail();
    expect(moveRailTool(rail, id, area, before)).toEqual(expected);
    expect(rail).toEqual(DEFAULT);
  });

  it("keeps every tool exactly once, so the result reads back unchanged", () => {
    let rail = defaultRail();
    rail = moveRailTool(rail, "settings", "top", "search");
    rail = moveRailTool(rail, "new-tab", "bottom");
    rail = moveRailTool(rail, "recent", "bottom", "theme");
    expect(readRail(JSON.parse(JSON.stringify(rail)))).toEqual(rail);
    expect([...rail.top, ...rail.bottom].sort()).toEqual([...DEFAULT.top, ...DEFAULT.bottom].sort());
  });
});

describe("drawnRail", () => {
  it("leaves the lock out of whichever area holds it", () => {
    const rail = readRail({ top: ["lock", "new-tab", "search"], bottom: ["recent", "bookmarks", "files", "theme", "settings"] });
    expect(drawnRail(rail)).toEqual({ top: ["new-tab", "search"], bottom: ["recent", "bookmarks", "files", "theme", "settings"] });
    expect(drawnRail(defaultRail()).bottom).toEqual(["theme", "settings"]);
  });
});
