import { describe, expect, it } from "vitest";
import { looksLikeTodo, quickAddMeta } from "./quick-meta";
import { quickParse } from "./quick-parse";
import { quickState, TODAY } from "./quick-test-vault";

const state = quickState();

describe("looks like a todo", () => {
  it.each([
    ["Call Alex #home fri 17:00 remind 1h", true],
    ["meet @ana", true],
    ["kosilo pet", true],
    ["buy milk", false],
    ["#unknown thing", false],
    ["@ana tomorrow", false],
    ["tomorrow 10:00 !", false],
    ["note: meet @ana tomorrow", false],
  ])("%j: %s", (text, expected) => {
    expect(looksLikeTodo(text, TODAY, state)).toBe(expected);
  });
});

describe("the palette's meta line", () => {
  it.each([
    ["Call Alex #home fri 17:00 remind 1h", "Home · Fri 20. 3. 17:00 · ⍾ 16:00"],
    ["meet @ana tomorrow remind 30m", "Sun 15. 3. · ⍾ 08:30 · @Ana"],
    ["call tomorrow 00:30 remind 1h", "Sun 15. 3. 00:30 · ⍾ 23:30"],
    ["remind 9:00 buy milk", "⍾ 09:00"],
    ["buy milk remind 1h", ""],
    ["#acme review 1. 4. 2027 @zk @ana", "Acme · Thu 1. 4. 2027 · @Žan · @Ana"],
  ])("%j → %j", (text, meta) => {
    expect(quickAddMeta(quickParse(text, TODAY, state), state, TODAY)).toBe(meta);
  });

  it("shows a time alone when the parse has no day", () => {
    expect(quickAddMeta({ kind: "todo", title: "x", people: [], chips: [], time: "10:00" }, state, TODAY)).toBe("10:00");
  });
});
