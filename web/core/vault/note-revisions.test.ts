import { describe, expect, it } from "vitest";
import type { Revision } from "../document/notebook";
import { recordRevisions } from "./note-revisions";

const edit = (before: string | null, after: string, id = "note:a") => ({ id, before, after, title: "Plan" });

describe("note revisions", () => {
  it("keeps one revision for edits within five minutes and another after six", () => {
    let history = recordRevisions([], [edit("v1", "v2")], "op1", "2026-03-14T10:00:00");
    history = recordRevisions(history, [edit("v2", "v3")], "op2", "2026-03-14T10:04:00");
    expect(history.map((r) => r.body)).toEqual(["v1"]);
    history = recordRevisions(history, [edit("v3", "v4")], "op3", "2026-03-14T10:06:00");
    expect(history.map((r) => [r.id, r.body, r.at])).toEqual([
      ["op1:0", "v1", "2026-03-14T10:00:00"],
      ["op3:1", "v3", "2026-03-14T10:06:00"],
    ]);
  });

  it("records nothing for a new note or an unchanged text, and returns the same history", () => {
    const history: Revision[] = [];
    expect(recordRevisions(history, [edit(null, "first"), edit("same", "same")], "op", "2026-03-14T10:00:00")).toBe(history);
  });

  it("records at once when the new text returns to a kept one", () => {
    let history = recordRevisions([], [edit("v1", "v2")], "op1", "2026-03-14T10:00:00");
    history = recordRevisions(history, [edit("v2", "v1")], "op2", "2026-03-14T10:01:00");
    expect(history.map((r) => r.body)).toEqual(["v1", "v2"]);
  });

  it("keeps twenty per note and four hundred in all", () => {
    let history: Revision[] = [];
    for (let i = 0; i < 25; i++) {
      history = recordRevisions(history, [edit(`v${i}`, `v${i + 1}`)], `op${i}`, `2026-03-14T${String(i).padStart(2, "0")}:00:00`);
    }
    expect(history).toHaveLength(20);
    expect(history[0]!.body).toBe("v5");
    const many = Array.from({ length: 400 }, (_, i): Revision => ({ id: `r${i}`, note: `note:${i}`, title: "t", body: "b", at: "2026-01-01T00:00:00" }));
    const after = recordRevisions(many, [edit("x", "y", "note:new")], "op", "2026-03-14T10:00:00");
    expect(after).toHaveLength(400);
    expect(after[0]!.id).toBe("r1");
    expect(after.at(-1)!.note).toBe("note:new");
  });

  it("gives every revision of one op its own id, also when a full note drops its oldest", () => {
    const full = Array.from({ length: 20 }, (_, i): Revision => ({ id: `r${i}`, note: "note:b", title: "t", body: `b${i}`, at: "2026-01-01T00:00:00" }));
    const after = recordRevisions(full, [edit("a1", "a2", "note:a"), edit("b20", "b21", "note:b"), edit("c1", "c2", "note:c")], "op", "2026-03-14T10:00:00");
    const ids = after.map((r) => r.id);
    expect(new Set(ids).size).toBe(ids.length);
    expect(ids.slice(-3)).toEqual(["op:20", "op:21", "op:22"]);
  });

  it("drops the oldest revisions while the history holds more than 4 MiB", () => {
    const big = "x".repeat(1024 * 1024);
    const history = Array.from({ length: 4 }, (_, i): Revision => ({ id: `r${i}`, note: `note:${i}`, title: "t", body: big, at: "2026-01-01T00:00:00" }));
    const after = recordRevisions(history, [edit("é".repeat(10), "new", "note:z")], "op", "2026-03-14T10:00:00");
    expect(after.map((r) => r.id)).toEqual(["r1", "r2", "r3", "op:4"]);
  });

  it("names an untitled note Note", () => {
    const [revision] = recordRevisions([], [{ id: "note:a", before: "a", after: "b", title: null }], "op", "2026-03-14T10:00:00");
    expect(revision!.title).toBe("Note");
  });
});
