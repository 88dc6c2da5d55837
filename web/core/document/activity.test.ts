import { describe, expect, it } from "vitest";
import { type ActivityEntry, mergeActivity } from "./activity";

const edited = (at: string, extra: Partial<ActivityEntry> = {}): ActivityEntry => ({
  verb: "edited",
  subject: "note:a",
  text: "Edited Plan",
  tx: `tx-${at}`,
  at,
  actor: "sorvel@mac",
  ...extra,
});

describe("mergeActivity", () => {
  it.each<[string, ActivityEntry, number]>([
    ["4 minutes later", edited("2026-03-14T10:04:00"), 1],
    ["4:59 later", edited("2026-03-14T10:04:59"), 1],
    ["exactly 5 minutes later", edited("2026-03-14T10:05:00"), 2],
    ["6 minutes later", edited("2026-03-14T10:06:00"), 2],
    ["across midnight", edited("2026-03-15T00:01:00"), 2],
    ["by another actor", edited("2026-03-14T10:01:00", { actor: "rule" }), 2],
    ["of another record", edited("2026-03-14T10:01:00", { subject: "note:b" }), 2],
    ["with another text", edited("2026-03-14T10:01:00", { text: "Edited Plans" }), 2],
    ["with another verb", edited("2026-03-14T10:01:00", { verb: "renamed" }), 2],
    ["earlier than the last", edited("2026-03-14T09:59:00"), 2],
  ])("an edit %s leaves %i entries", (_, next, count) => {
    const merged = mergeActivity([edited("2026-03-14T10:00:00")], [next]);
    expect(merged).toHaveLength(count);
    expect(merged[merged.length - 1]).toBe(next);
  });

  it("coalesces a run of edits into the latest", () => {
    const run = ["10:00", "10:03", "10:06", "10:09"].map((t) => edited(`2026-03-14T${t}:00`));
    expect(mergeActivity([], run)).toEqual([run[3]]);
  });

  it("keeps the last 5000 entries and leaves its input alone", () => {
    const existing = Array.from({ length: 5000 }, (_, i) => edited(`2026-03-14T10:00:00`, { verb: "created", tx: `t${i}` }));
    const merged = mergeActivity(existing, [edited("2026-03-14T11:00:00", { verb: "created", tx: "new" })]);
    expect(merged).toHaveLength(5000);
    expect(merged[0]!.tx).toBe("t1");
    expect(merged[4999]!.tx).toBe("new");
    expect(existing).toHaveLength(5000);
  });
});
