import { describe, expect, it } from "vitest";
import type { VaultRecord } from "../../records/records";
import { buildVaultState } from "../../state/vault-state";
import { timeAt, todoState } from "../../todos/todo-fixture";
import { folder, note, rec, Runner } from "../test-vault";

const refusal = (code: string, message: string, field?: string) => expect.objectContaining({ name: "OpError", code, message, field });
const get = (runner: Runner, id: string) => runner.state.get(id) as VaultRecord;

describe("note.daily", () => {
  it("creates the day's note in the inbox, and later only opens it", () => {
    const runner = new Runner(todoState());
    const result = runner.run("note.daily", { date: "2026-03-14" });
    expect(get(runner, "note:2026-03-14")).toMatchObject({ type: "item", slug: "2026-03-14", title: "Sat 14 Mar", body: { folder: "folder:inbox", date: "2026-03-14" } });
    expect(runner.state.bodies.get("note:2026-03-14")).toBe("# Saturday, 14 March 2026\n\n");
    expect(result.activity).toEqual([expect.objectContaining({ verb: "created", text: "Created Sat 14 Mar" })]);
    expect(result.nav).toBe("#/notes/2026-03-14");
    expect(result.toast).toBeUndefined();

    const again = runner.run("note.daily", { date: "2026-03-14" });
    expect(again.changes).toEqual([]);
    expect(again.nav).toBe("#/notes/2026-03-14");
  });

  it("adds the year to a title another note holds", () => {
    const runner = new Runner(todoState(note("note:x", "folder:inbox", { title: "sat 14 MAR" })));
    runner.run("note.daily", { date: "2026-03-14" });
    expect(get(runner, "note:2026-03-14").title).toBe("Sat 14 Mar 2026");
  });

  it.each([
    ["a day that does not exist", todoState(), "2026-02-29", "Bad date", "date"],
    ["no inbox", buildVaultState([folder("folder:a")], [], 1), "2026-03-14", "The vault root is missing", undefined],
  ])("refuses %s", (_name, state, date, message, field) => {
    expect(() => new Runner(state).run("note.daily", { date })).toThrow(refusal("invalid", message, field));
  });
});

describe("note.meeting", () => {
  const review = (extra: Record<string, unknown> = {}) =>
    rec("event:r", "item", { title: "Review", ...timeAt("2026-03-16T14:00:00", "2026-03-16T15:00:00", { calendar: "Personal", ...extra }) });

  it("gives an event without a description a body of its own, reachable by the new id", () => {
    const runner = new Runner(todoState(folder("folder:m", { role: "meetings" }), review()));
    const result = runner.run("note.meeting", { eventId: "event:r", id: "note:m1" });
    expect(get(runner, "event:r")).toMatchObject({
      title: "Review",
      body: { folder: "folder:m", title: "Review · 16. 3.", slug: "review-16-3" },
      ids: ["note:m1"],
      aliases: ["Review · 16. 3."],
    });
    expect(runner.state.resolve("note:m1")?.id).toBe("event:r");
    expect(runner.state.bodies.get("event:r")).toBe("# Review · 16. 3.\n\n");
    expect(result.toast).toEqual({ text: "Created Review · 16. 3.", undo: true });
    expect(result.nav).toBe("#/notes/review-16-3");

    const again = runner.run("note.meeting", { eventId: "event:r", id: "note:m2" });
    expect(again.changes).toEqual([]);
    expect(again.nav).toBe("#/notes/review-16-3");
  });

  it("makes a separate note about an event with a description, in the inbox without a meetings folder", () => {
    const taken = note("note:old", "folder:inbox", { title: "Review · 16. 3.", slug: "review-16-3-2026" });
    const runner = new Runner(todoState(review({ description: "Agenda" }), taken));
    const result = runner.run("note.meeting", { eventId: "event:r", id: "note:m1" });
    expect(get(runner, "note:m1")).toMatchObject({
      title: "Review · 16. 3. 2026",
      slug: "review-16-3-2026-2",
      body: { folder: "folder:inbox" },
      links: { about: "event:r" },
    });
    expect(get(runner, "event:r")).not.toHaveProperty("body");
    expect(result.nav).toBe("#/notes/review-16-3-2026-2");

    const again = runner.run("note.meeting", { eventId: "event:r", id: "note:m2" });
    expect(again.changes).toEqual([]);
    expect(again.nav).toBe("#/notes/review-16-3-2026-2");
  });

  it.each([
    ["an item without a time", "note:x", "not-found", "Event not found"],
    ["an event that does not exist", "event:gone", "not-found", "Event not found"],
  ])("refuses %s", (_name, eventId, code, message) => {
    const runner = new Runner(todoState(note("note:x", "folder:inbox", { title: "X" })));
    expect(() => runner.run("note.meeting", { eventId, id: "note:m1" })).toThrow(refusal(code, message));
  });

  it("refuses when no folder takes meeting notes", () => {
    const runner = new Runner(buildVaultState([review()], [], 1));
    expect(() => runner.run("note.meeting", { eventId: "event:r", id: "note:m1" })).toThrow(refusal("invalid", "No folder for meeting notes"));
  });
});
