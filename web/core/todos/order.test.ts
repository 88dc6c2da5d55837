import { describe, expect, it } from "vitest";
import { applyChanges } from "../state/vault-state";
import { compareTodos, effectiveRank, topRank } from "./order";
import { todo, todoState } from "./todo-fixture";

describe("effective rank", () => {
  it.each([
    ["the stored rank", { id: "todo:x", rank: "b123" }, "b123"],
    ["a short id padded with 0", { id: "todo:abc" }, `a0abc${"0".repeat(23)}V`],
    ["characters outside 0-9A-Za-z become 0", { id: "todo:a-b_č" }, `a0a0b0${"0".repeat(22)}V`],
    ["a long id cut to 26", { id: `todo:${"z".repeat(30)}` }, `a0${"z".repeat(26)}V`],
  ])("%s", (_, view, expected) => {
    expect(effectiveRank(view)).toBe(expected);
  });

  it("orders by effective rank, then id, by code unit", () => {
    const views = [{ id: "todo:b" }, { id: "todo:a", rank: "a1" }, { id: "todo:B" }, { id: "todo:c", rank: "a1" }, { id: "todo:z", rank: "Zz" }];
    expect(views.sort(compareTodos).map((v) => v.id)).toEqual(["todo:z", "todo:B", "todo:b", "todo:a", "todo:c"]);
  });
});

describe("top rank", () => {
  it.each([
    ["no todos: the first rank", [], "a0"],
    ["before the smallest stored rank", [todo("todo:a", "A", { rank: "a5" }), todo("todo:b", "B", { rank: "b100" })], "a4"],
    ["before a synthetic rank", [todo("todo:0", "A")], "a0"],
    ["passing over a rank nothing can go before", [todo("todo:a", "A", { rank: "0abc" }), todo("todo:b", "B", { rank: "a3" })], "a2"],
  ])("%s", (_, items, expected) => {
    const state = todoState(...items);
    const rank = topRank(state);
    expect(rank).toBe(expected);
  });

  it("follows the todos of each new state", () => {
    const state = todoState(todo("todo:a", "A", { rank: "a5" }));
    expect(topRank(state)).toBe("a4");
    const next = applyChanges(state, [{ kind: "rec", id: "todo:b", before: null, after: todo("todo:b", "B", { rank: "a2" }) }]);
    expect(topRank(next)).toBe("a1");
    expect(topRank(state)).toBe("a4");
  });
});
