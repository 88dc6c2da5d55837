import { describe, expect, it, vi } from "vitest";
import { defaultRail, moveRailTool, type RailId, type RailOrder } from "../rail";
import { arrangeMenu, railDropTarget, railKeyStep, shownRail, stepMove, type AreaBoxes, type RailMove, type RailStep } from "./rail-arrange";

// The tools on screen before search, recent and bookmarks land.
const TODAY = new Set<RailId>(["new-tab", "files", "theme", "settings", "lock"]);
const shownOf = (rail: RailOrder) => shownRail(rail, (id) => TODAY.has(id));

/** The order one step leaves, or the reason it is refused. */
function step(rail: RailOrder, id: RailId, how: RailStep): RailOrder | string {
  const move = stepMove(rail, shownOf(rail), id, how);
  return typeof move === "string" ? move : moveRailTool(rail, id, move.area, move.before);
}

describe("shownRail", () => {
  it("leaves out the lock and tools not supplied, in stored order", () => {
    const rail: RailOrder = { top: ["files", "search", "lock", "new-tab"], bottom: ["recent", "settings", "bookmarks", "theme"] };
    expect(shownOf(rail)).toEqual({ top: ["files", "new-tab"], bottom: ["settings", "theme"] });
  });
});

describe("stepMove", () => {
  const D = defaultRail();
  it.each<[string, RailOrder, RailId, RailStep, RailOrder | string]>([
    ["the first shown tool cannot go up", D, "new-tab", "up", "Already first."],
    ["the last shown tool of the top cannot go down", D, "files", "down", "Already last."],
    ["the last above the lock cannot go down", D, "settings", "down", "Already last."],
    [
      "down past the next shown tool, past hidden ones too",
      D,
      "new-tab",
      "down",
      { top: ["search", "recent", "bookmarks", "files", "new-tab"], bottom: ["theme", "settings", "lock"] },
    ],
    [
      "up before the previous shown tool, hidden ones keeping their places",
      D,
      "files",
      "up",
      { top: ["files", "new-tab", "search", "recent", "bookmarks"], bottom: ["theme", "settings", "lock"] },
    ],
    ["down in the bottom stays above the lock", D, "theme", "down", { top: D.top, bottom: ["settings", "theme", "lock"] }],
    ["to the other area, appended above the lock", D, "new-tab", "other", { top: ["search", "recent", "bookmarks", "files"], bottom: ["theme", "settings", "new-tab", "lock"] }],
    ["from the bottom to the top, appended", D, "settings", "other", { top: [...D.top, "settings"], bottom: ["theme", "lock"] }],
    ["the lock never moves", D, "lock", "up", "This tool stays here."],
    ["a tool not on screen cannot step", D, "search", "down", "This tool stays here."],
  ])("%s", (_, rail, id, how, expected) => {
    expect(step(rail, id, how)).toEqual(expected);
  });
});

describe("arrangeMenu", () => {
  it.each<[string, RailId, Array<[string, false | string]>]>([
    ["the first of the top", "new-tab", [["Move up", "Already first."], ["Move down", false], ["Move to bottom area", false]]],
    ["the last of the bottom", "settings", [["Move up", false], ["Move down", "Already last."], ["Move to top area", false]]],
  ])("offers the steps of %s with the reasons for those it cannot take", (_, id, expected) => {
    const items = arrangeMenu(defaultRail(), shownOf(defaultRail()), id, () => undefined);
    expect(items.slice(0, 3).map((item) => [item.label, item.disabled])).toEqual(expected);
    expect(items.slice(0, 2).map((item) => item.kbd)).toEqual(["alt+shift+arrowup", "alt+shift+arrowdown"]);
    expect(items.slice(3).map((item) => item.separator ?? item.label)).toEqual([true, "Reset rail order"]);
    expect(items.filter((item) => item.disabled).every((item) => item.run === undefined)).toBe(true);
  });

  it("hands each choice its move, and the reset", () => {
    const apply = vi.fn<(change: RailMove | "reset") => void>();
    const items = arrangeMenu(defaultRail(), shownOf(defaultRail()), "files", apply);
    for (const item of items) item.run?.();
    expect(apply.mock.calls.map(([change]) => change)).toEqual([{ area: "top", before: "new-tab" }, { area: "bottom", before: null }, "reset"]);
  });
});

describe("railKeyStep", () => {
  const press = (key: string, more: Partial<{ altKey: boolean; shiftKey: boolean; ctrlKey: boolean; metaKey: boolean }> = {}) => ({
    key,
    altKey: true,
    shiftKey: true,
    ctrlKey: false,
    metaKey: false,
    ...more,
  });
  it.each<[string, ReturnType<typeof press>, RailStep | null]>([
    ["Alt+Shift+Up", press("ArrowUp"), "up"],
    ["Alt+Shift+Down", press("ArrowDown"), "down"],
    ["Alt+Shift+Left", press("ArrowLeft"), "other"],
    ["Alt+Shift+Right", press("ArrowRight"), "other"],
    ["Alt+Up alone", press("ArrowUp", { shiftKey: false }), null],
    ["with Ctrl as well", press("ArrowUp", { ctrlKey: true }), null],
    ["another key", press("Enter"), null],
  ])("%s", (_, event, expected) => {
    expect(railKeyStep(event)).toBe(expected);
  });
});

describe("railDropTarget", () => {
  // Two groups 34 px wide at x 11..45: the top one with two buttons, the bottom one empty.
  const button = (id: RailId, top: number) => ({ id, box: { left: 11, right: 45, top, bottom: top + 34 } });
  const AREAS: AreaBoxes[] = [
    { area: "top", box: { left: 11, right: 45, top: 100, bottom: 172 }, buttons: [button("new-tab", 100), button("files", 138)] },
    { area: "bottom", box: { left: 11, right: 45, top: 500, bottom: 534 }, buttons: [] },
  ];

  it.each<[string, { x: number; y: number }, RailId, { area: string; before: RailId | null; y: number } | null]>([
    ["above the first middle: before the first", { x: 28, y: 110 }, "files", { area: "top", before: "new-tab", y: 98 }],
    ["between two middles: before the second", { x: 28, y: 130 }, "lock", { area: "top", before: "files", y: 136 }],
    ["below the last middle: at the end", { x: 28, y: 160 }, "theme", { area: "top", before: null, y: 174 }],
    ["the dragged button does not count", { x: 28, y: 110 }, "new-tab", { area: "top", before: "files", y: 136 }],
    ["within the 12 px beside a group", { x: 0, y: 130 }, "theme", { area: "top", before: "files", y: 136 }],
    ["an empty group takes the drop at its middle", { x: 57, y: 510 }, "files", { area: "bottom", before: null, y: 517 }],
    ["beyond the 12 px", { x: 58, y: 130 }, "theme", null],
    ["between the groups", { x: 28, y: 300 }, "theme", null],
  ])("%s", (_, pointer, dragged, expected) => {
    const drop = railDropTarget(AREAS, pointer, dragged);
    expect(drop && { area: drop.area, before: drop.before, y: drop.line.y }).toEqual(expected);
  });
});
