import { describe, expect, it } from "vitest";
import { buildVaultState } from "../../core/index";
import { rec } from "../../core/ops/test-vault";
import { parseLocation } from "../routes/parse-location";
import { routeOutcome } from "./route-outcome";

const state = buildVaultState([rec("project:roof", "project", { title: "Roof" })], [], 1);
const pages = new Map<string, unknown>([
  ["notes", () => null],
  ["projects", () => null],
]);
const outcome = (hash: string) => routeOutcome(parseLocation(hash, { today: "2026-03-14", phone: false }), state, pages);

describe("what the route view shows", () => {
  it.each([
    ["", { show: "go", to: "#/notes" }],
    ["#/", { show: "go", to: "#/notes" }],
    ["#/inbox", { show: "go", to: "#/notes" }],
    ["#/plan", { show: "go", to: "#/calendar" }],
    ["#/notes", { show: "page", key: "notes", params: {} }],
    ["#/notes/f/abc", { show: "page", key: "notes", params: { folder: "abc" } }],
    ["#/notes/a/b", { show: "unavailable" }],
    ["#/todos", { show: "unavailable" }],
    ["#/settings", { show: "unavailable" }],
    ["#/dev", { show: "unavailable" }],
    ["#/people/nobody", { show: "unavailable" }],
  ])("%j", (hash, expected) => {
    expect(outcome(hash)).toEqual(expected);
  });

  it("shows an object route's page with its record", () => {
    expect(outcome("#/projects/roof")).toMatchObject({ show: "page", key: "projects", record: { id: "project:roof" } });
    expect(outcome("#/projects/gone")).toEqual({ show: "unavailable" });
  });
});
