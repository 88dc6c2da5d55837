import { describe, expect, it } from "vitest";
import { isEmptyTab, newEmptyTab } from "./tab-ids";

describe("New tab ids", () => {
  it("are recognised, and distinct each time", () => {
    const ids = [newEmptyTab(), newEmptyTab(), newEmptyTab()];
    expect(ids.every(isEmptyTab)).toBe(true);
    expect(new Set(ids).size).toBe(3);
  });

  const uuid = "0f8e2a44-3c1b-4d2e-9a7f-5b6c7d8e9f01";
  it.each([
    [`note:empty-${uuid}`, true],
    [`note:empty-${"-".repeat(36)}`, true],
    [`note:empty-${uuid.toUpperCase()}`, false],
    [`note:empty-${uuid.slice(1)}`, false],
    [`note:empty-${uuid}0`, false],
    [`item:empty-${uuid}`, false],
    [`note:${uuid}`, false],
    [`note:empty-${uuid.replace("0", "g")}`, false],
    ["note:01hv3k9x2m4n6p8q0r2s4t6v8w", false],
  ])("%s → %s", (id, expected) => {
    expect(isEmptyTab(id)).toBe(expected);
  });
});
