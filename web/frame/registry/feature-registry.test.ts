import { describe, expect, it } from "vitest";
import { buildVaultState, typeDefinition } from "../../core/index";
import { combinedTimeline, createFeatureRegistry, type Feature, type TimelineItem, type TypeEntry } from "./feature-registry";

const entry = (type: string): TypeEntry => ({
  ...(typeDefinition(type) ?? { type, kind: "record", label: type, plural: type, icon: "x", tree: null, homeRole: null }),
  nav: "notes",
  searchRank: 1,
  route: () => "#/notes",
});

describe("feature registry", () => {
  it("looks types and timelines up only once sealed", () => {
    const registry = createFeatureRegistry();
    const timeline = () => [];
    registry.registerFeature({ id: "notes", types: [entry("note")] });
    registry.registerFeature({ id: "calendar", timeline });
    expect(() => registry.typeOf("note")).toThrow("registry: lookup before sealRegistry()");
    expect(() => registry.timelines()).toThrow("registry: lookup before sealRegistry()");
    registry.sealRegistry();
    expect(registry.typeOf("note")?.type).toBe("note");
    expect(registry.typeOf("place")).toBeUndefined();
    expect(registry.timelines()).toEqual([timeline]);
  });

  it.each<[string, (r: ReturnType<typeof createFeatureRegistry>) => void, string]>([
    ["a feature after sealing", (r) => (r.sealRegistry(), r.registerFeature({ id: "late" })), 'registry: sealed, "late" comes too late'],
    ["a feature twice", (r) => (r.registerFeature({ id: "notes" }), r.registerFeature({ id: "notes" })), 'registry: feature "notes" defined twice'],
    [
      "a type two features claim",
      (r) => (r.registerFeature({ id: "notes", types: [entry("note")] }), r.registerFeature({ id: "wiki", types: [entry("note")] })),
      'registry: type "note" registered twice (wiki)',
    ],
  ])("refuses %s", (_, act, message) => {
    expect(() => act(createFeatureRegistry())).toThrow(message);
  });

  it("keeps the first feature's entry when another claims its type", () => {
    const registry = createFeatureRegistry();
    const features: Feature[] = [{ id: "notes", types: [entry("note")] }, { id: "wiki", types: [entry("topic"), entry("note")] }];
    registry.registerFeature(features[0]!);
    expect(() => registry.registerFeature(features[1]!)).toThrow();
    registry.sealRegistry();
    expect(registry.typeOf("note")).toBe(features[0]!.types![0]);
  });
});

describe("combined timeline", () => {
  it("puts events first, then todos, then deadlines, keeping each provider's order", () => {
    const item = (kind: TimelineItem["kind"], id: string): TimelineItem => ({ kind, id, date: "2026-03-03", title: id, allDay: true, icon: "x" });
    const todos = () => [item("todo", "t1"), item("deadline", "d1"), item("todo", "t2")];
    const calendar = () => [item("event", "e1"), item("event", "e2")];
    const state = buildVaultState([], [], 1);
    expect(combinedTimeline([todos, calendar], state, "2026-03-01", "2026-03-07").map((i) => i.id)).toEqual(["e1", "e2", "t1", "t2", "d1"]);
  });
});
