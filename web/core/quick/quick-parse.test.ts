import { describe, expect, it } from "vitest";
import { quickParse, type QuickParse } from "./quick-parse";
import { quickState, TODAY } from "./quick-test-vault";

const state = quickState();

/** The fields a line sets, without its chips and suggestion. */
function fields(text: string): Omit<QuickParse, "chips" | "suggestion"> {
  const { chips: _chips, suggestion: _suggestion, ...rest } = quickParse(text, TODAY, state);
  return rest;
}

const todo = (title: string, extra: Partial<QuickParse> = {}) => ({ kind: "todo", title, people: [], ...extra });

describe("reading a line", () => {
  it.each<[string, object]>([
    [
      "Call Alex #home fri 17:00 remind 1h",
      todo("Call Alex", { context: "place:home", day: "2026-03-20", time: "17:00", duration: 30, reminder: { offset: -60 } }),
    ],
    ["remind 9:00 buy milk tomorrow", todo("buy milk", { day: "2026-03-15", reminder: { at: "2026-03-15T09:00:00" } })],
    ["pay rent every month due 1. 4.", todo("pay rent", { repeat: "monthly", deadline: "2026-04-01" })],
    ["meet @ana", todo("meet @ana", { people: ["person:ana"] })],
    ["#unknown thing", todo("#unknown thing")],
    ["note: Ideas for spring", { kind: "note", title: "Ideas for spring", people: [] }],
    ["10:00 11:00 standup", todo("11:00 standup", { time: "10:00", day: TODAY, duration: 30 })],
    ["for 2", todo("for 2")],
    ["nap for 2 hours", todo("nap", { duration: 120 })],
    ["call @ana #acme tomorrow 9:00", todo("call @ana", { people: ["person:ana"], context: "project:acme", day: "2026-03-15", time: "09:00", duration: 30 })],
    // Slovenian
    ["kosilo pet 12:00 za 1,5h", todo("kosilo", { day: "2026-03-20", time: "12:00", duration: 90 })],
    ["opomni ob 8.30 zalij rože jutri", todo("zalij rože", { day: "2026-03-15", reminder: { at: "2026-03-15T08:30:00" } })],
    ["plačaj najemnino vsak mesec rok 1. 4.", todo("plačaj najemnino", { repeat: "monthly", deadline: "2026-04-01" })],
    ["sestanek za 2 ur opomni 15 min prej", todo("sestanek", { duration: 120, reminder: { offset: -15 } })],
    ["vsako leto servis ⏰ 1d", todo("servis", { repeat: "yearly", reminder: { offset: -1440 } })],
    // keywords in any case
    ["CALL MOM TOMORROW REMIND 1H BEFORE", todo("CALL MOM", { day: "2026-03-15", reminder: { offset: -60 } })],
    ["Every Week standup Due Fri", todo("standup", { repeat: "weekly", deadline: "2026-03-20" })],
    // contexts: the first known tag only, matched in any case, the earlier created place winning
    ["#HOME. clean #acme", todo("clean #acme", { context: "place:home" })],
    ["#nope #acme clean", todo("#nope clean", { context: "project:acme" })],
    // a later reminder, duration, deadline or repeat replaces the earlier one
    ["x remind 10:00 remind 2h due fri due 1. 4.", todo("x", { reminder: { offset: -120 }, deadline: "2026-04-01" })],
    ["x remind 1h for 1h remind at 7:15 for 2h", todo("x", { duration: 120, reminder: { at: `${TODAY}T07:15:00` } })],
    // the day of a clock reminder is the day named anywhere, else today
    ["standup remind 9:00", todo("standup", { reminder: { at: `${TODAY}T09:00:00` } })],
    ["standup remind 9:00 18:00", todo("standup", { day: TODAY, time: "18:00", duration: 30, reminder: { at: `${TODAY}T09:00:00` } })],
    // the rest of the title
    ["Buy milk tomorrow !", todo("Buy milk!", { day: "2026-03-15" })],
    ["ask about remind", todo("ask about remind")],
    ["remind 25:00 x", todo("remind 25:00 x")],
    ["every other day", todo("every other day")],
    ["due soon", todo("due soon")],
    ["for 0h", todo("for 0h")],
    ["next week plan +2w", todo("plan +2w", { day: "2026-03-16" })],
    ["taxes 14. 3. 2027", todo("taxes", { day: "2027-03-14" })],
  ])("%j", (text, expected) => {
    expect(fields(text)).toEqual(expected);
  });

  it.each([
    "yesterday",
    "včeraj",
    "weekend",
    "tmr",
    "tod",
    "tom",
    "2.5 kg",
    "14.3",
    "31.2.",
    "2026-02-30",
    "9.30 standup",
    "25:99",
    "next month",
    "feed the dog",
  ])("%j holds no day or time", (text) => {
    expect(fields(text)).toEqual(todo(text));
  });

  it("places every chip by its offsets in the whole input, in order", () => {
    const text = "Call Alex #home fri 17:00 remind 1h for 45 min every week due 1. 4. #odd @ana";
    const { chips } = quickParse(text, TODAY, state);
    expect(chips.map((c) => [c.kind, c.raw, c.value, c.id])).toEqual([
      ["context", "#home", "home", "place:home"],
      ["day", "fri", "2026-03-20", undefined],
      ["time", "17:00", "17:00", undefined],
      ["reminder", "remind 1h", -60, undefined],
      ["duration", "for 45 min", 45, undefined],
      ["repeat", "every week", "weekly", undefined],
      ["deadline", "due 1. 4.", "2026-04-01", undefined],
      ["unknown-tag", "#odd", "odd", undefined],
      ["person", "@ana", "ana", "person:ana"],
    ]);
    for (const chip of chips) expect(text.slice(chip.start, chip.end)).toBe(chip.raw);
  });

  it("counts offsets from the start of the whole input after note:", () => {
    const text = "  NOTE:  meet @ana #home tomorrow";
    const parse = quickParse(text, TODAY, state);
    expect(parse).toEqual({
      kind: "note",
      title: "meet @ana #home tomorrow",
      people: ["person:ana"],
      chips: [{ kind: "person", start: 14, end: 18, raw: "@ana", value: "ana", id: "person:ana" }],
    });
  });

  it("without a vault state knows no tags or people and suggests nothing", () => {
    expect(quickParse("meet @ana ana #home fri", TODAY)).toMatchObject({
      title: "meet @ana ana #home",
      people: [],
      day: "2026-03-20",
      chips: [{ kind: "unknown-tag", raw: "#home" }, { kind: "day" }],
    });
    expect(quickParse("meet ana", TODAY).suggestion).toBeUndefined();
  });
});

describe("the suggestion", () => {
  it.each([
    ["lunch with ana", { id: "person:ana", label: "Link @Ana?", word: "ana", start: 11, end: 14, insert: "@ana" }],
    ["Call ANA, then #home", { id: "person:ana", label: "Link @Ana?", word: "ANA", start: 5, end: 8, insert: "@ana" }],
    ["call novak then ana", { id: "person:ana", label: "Link @Ana?", word: "ana", start: 16, end: 19, insert: "@ana" }],
    // folded: "zan" matches the short name "Žan", and the handle gives the mention
    ["meet zan", { id: "person:zan", label: "Link @Žan?", word: "zan", start: 5, end: 8, insert: "@zk" }],
    ["ana tomorrow", { id: "person:ana", label: "Link @Ana?", word: "ana", start: 0, end: 3, insert: "@ana" }],
    ["ask ZK", undefined],
    ["ask zk.", undefined],
  ])("%j", (text, suggestion) => {
    expect(quickParse(text, TODAY, state).suggestion).toEqual(suggestion);
  });

  it.each([
    ["call marko", "two people share the name"],
    ["call zala", "archived"],
    ["call mojca", "the user's own person"],
    ["@ana meet ana", "already linked"],
    ["#ana an", "a tag, and too short"],
    ["note: ana", "a note line"],
  ])("%j offers none (%s)", (text) => {
    expect(quickParse(text, TODAY, state).suggestion).toBeUndefined();
  });
});
