import { describe, expect, it } from "vitest";
import { buildVaultState, quickParse } from "../core/index";
import { quickRecords, TODAY } from "../core/quick/quick-test-vault";
import { defaultsToSend, lineChips, mirrorSpans, type LineContext, type QuickDefaults } from "./quick-line";

// Home wears a colour, as every place does.
const state = buildVaultState(quickRecords().map((rec) => (rec.id === "place:home" ? { ...rec, color: "blue" } : rec)), [], 1);
const context = (defaults: QuickDefaults = {}, removed = { day: false, context: false }): LineContext => ({ state, today: TODAY, defaults, removed });
const shown = (text: string, ctx = context()) => lineChips(quickParse(text, TODAY, state), ctx).map((c) => c.label);

describe("the parse line", () => {
  it.each([
    ["Call Alex #home fri 17:00 remind 1h", ["Home", "Fri 20. 3. 17:00", "30 min", "Remind 16:00"]],
    ["standup 9:30", ["Today 09:30", "30 min"]],
    ["standup 9:30 for 2 hours", ["Today 09:30", "120 min"]],
    ["call mum tue", ["Tue 17. 3."]],
    ["remind 9:00 buy milk tomorrow", ["Remind 09:00", "Sun 15. 3."]],
    ["water plants remind 1h", ["Remind"]],
    ["pay rent every month due 1. 4.", ["Every month", "Due Wed 1. 4."]],
    ["#unknown thing", ["#unknown ?"]],
    ["meet @ana #acme", ["Acme"]],
    ["just words", []],
  ])("%s", (text, labels) => {
    expect(shown(text)).toEqual(labels);
  });

  it("names parse chips for removal, leaves the implied length unremovable, and gives icons by kind", () => {
    const chips = lineChips(quickParse("Call Alex #home fri 17:00 remind 1h due mon every week", TODAY, state), context());
    expect(chips.map((c) => [c.label, c.name, c.icon, c.colour])).toEqual([
      ["Home", "Home. Remove from the parse", undefined, "blue"],
      ["Fri 20. 3. 17:00", "Fri 20. 3. 17:00. Remove from the parse", "clock", undefined],
      ["30 min", undefined, undefined, undefined],
      ["Remind 16:00", "Remind 16:00. Remove from the parse", "bell", undefined],
      ["Due Mon 16. 3.", "Due Mon 16. 3.. Remove from the parse", "flag", undefined],
      ["Every week", "Every week. Remove from the parse", "repeat", undefined],
    ]);
    expect(chips.find((c) => c.label === "Fri 20. 3. 17:00")?.chip?.raw).toBe("fri");
  });

  it.each([
    ["an empty line", "", {}, ["Today", "Home"]],
    ["a named day hides the default day", "call fri", {}, ["Home", "Fri 20. 3."]],
    ["a time alone hides it too", "call 17:00", {}, ["Home", "Today 17:00", "30 min"]],
    ["a tag hides the default context", "call #acme", {}, ["Today", "Acme"]],
    ["a removed day stays away", "", { day: true }, ["Home"]],
    ["a removed context stays away", "", { context: true }, ["Today"]],
  ])("default chips: %s", (_, text, removed, labels) => {
    const ctx = context({ day: TODAY, context: "place:home" }, { day: false, context: false, ...removed });
    expect(shown(text, ctx)).toEqual(labels);
  });

  it.each([
    [{ day: "2026-03-15" }, "Tomorrow"],
    [{ day: "2026-03-20" }, "Fri 20. 3."],
    [{ project: "project:acme" }, "Acme"],
    [{ context: "place:gone" }, undefined],
  ])("the default chip of %j reads %s", (defaults, label) => {
    const chips = lineChips(undefined, context(defaults));
    expect(chips[0]?.label).toBe(label);
    if (label) expect(chips[0]?.name).toBe(`${label}, the default. Remove it`);
  });
});

describe("the mirror's spans", () => {
  const marked = (text: string) => mirrorSpans(text, quickParse(text, TODAY, state)).map((s) => (s.mark ? `[${s.mark}:${s.text}]` : s.text));

  it.each([
    ["Call Alex #home fri 17:00 remind 1h", ["Call Alex ", "[context:#home]", " ", "[day:fri]", " ", "[time:17:00]", " ", "[reminder:remind 1h]"]],
    ["lunch with ana tomorrow", ["lunch with ", "[suggestion:ana]", " ", "[day:tomorrow]"]],
    ["meet @ana", ["meet ", "[person:@ana]"]],
    ["note: Ideas fri", ["note: Ideas fri"]],
    ["", []],
  ])("%s", (text, spans) => {
    expect(marked(text)).toEqual(spans);
  });

  it("leaves out marks of a parse that no longer fits the text", () => {
    const parse = quickParse("call fri", TODAY, state);
    expect(mirrorSpans("call", parse)).toEqual([{ text: "call" }]);
  });
});

describe("the defaults sent with a line", () => {
  const defaults = { day: TODAY, context: "project:acme", project: "project:acme", status: "doing" };
  it.each([
    [{ day: false, context: false }, defaults],
    [{ day: true, context: false }, { context: "project:acme", project: "project:acme", status: "doing" }],
    [{ day: false, context: true }, { day: TODAY, status: "doing" }],
  ])("removed %j", (removed, expected) => {
    expect(defaultsToSend(defaults, removed)).toEqual(expected);
  });
});
