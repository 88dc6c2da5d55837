import { describe, expect, it } from "vitest";
import { buildVaultState } from "../../core/index";
import { rec } from "../../core/ops/test-vault";
import { untitledTitle } from "./note-titles";

const note = (id: string, extra: Record<string, unknown> = {}) => rec(id, "item", { body: { folder: null }, ...extra });

describe("untitledTitle", () => {
  it.each([
    { titles: [], expected: "Untitled" },
    { titles: ["Budget"], expected: "Untitled" },
    { titles: ["untitled"], expected: "Untitled 2" },
    { titles: ["Untitled", "Untitled 2", "Untitled 4"], expected: "Untitled 3" },
  ])("with $titles gives $expected", ({ titles, expected }) => {
    const recs = titles.map((title, i) => note(`item:n${i}`, { title }));
    expect(untitledTitle(buildVaultState(recs, [], 1))).toBe(expected);
  });

  it("counts archived notes and pages of other types as taken", () => {
    const state = buildVaultState(
      [note("item:a", { title: "Untitled", archived: "2026-03-02T09:00:00" }), rec("topic:u", "topic", { title: "Untitled 2" })],
      [],
      1,
    );
    expect(untitledTitle(state)).toBe("Untitled 3");
  });
});
