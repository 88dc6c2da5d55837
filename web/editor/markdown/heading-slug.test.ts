import { describe, expect, it } from "vitest";
import { headingSlug } from "./heading-slug";

describe("headingSlug", () => {
  it.each([
    ["Garden Plan", "garden-plan"],
    ["Čebula in češnje", "cebula-in-cesnje"],
    ["Đakovo", "dakovo"],
    ["Łódź", "lodz"],
    ["Straße", "strasse"],
    ["Søren", "soren"],
    ["  **Big** `plan`!  ", "big-plan"],
    ["?!", "section"],
    ["", "section"],
    ["日本", "section"],
    ["a".repeat(70), "a".repeat(60)],
  ])("%j → %j", (text, expected) => {
    expect(headingSlug(text)).toBe(expected);
  });
});
