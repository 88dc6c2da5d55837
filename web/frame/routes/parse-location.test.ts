import { describe, expect, it } from "vitest";
import { calendarLink } from "./calendar-link";
import { parseLocation, type ParseOptions, type Route } from "./parse-location";

// A Wednesday.
const DESK: ParseOptions = { today: "2026-03-04", phone: false };
const PHONE: ParseOptions = { today: "2026-03-04", phone: true };

const route = (hash: string, options: ParseOptions = DESK): Route => parseLocation(hash, options).route;
const page = (name: string, params: Record<string, string> = {}): Route => ({ kind: "page", page: name, params });
const object = (base: string, params: Record<string, string>): Route => ({ kind: "object", base, params });
const to = (target: string): Route => ({ kind: "redirect", to: target });
const NF: Route = { kind: "notfound" };

describe("parseLocation", () => {
  it.each<[string, Route]>([
    ["", to("#/inbox")],
    ["#", to("#/inbox")],
    ["#/", to("#/inbox")],
    ["#//?a=1", to("#/inbox")],
    ["#/inbox", page("inbox")],
    ["#/inbox/x", NF],
    ["#/mail", page("mail")],
    ["#/mail/t1", page("mail", { thread: "t1" })],
    ["#/mail/t1/x", NF],
    ["#/plan?a=1", to("#/calendar?a=1")],
    ["#/notes", page("notes")],
    ["#/wiki", page("wiki")],
    ["#/notes/my-note", page("notes", { slug: "my-note" })],
    ["#/notes/f", page("notes", { slug: "f" })],
    ["#/notes/f/abc", page("notes", { folder: "abc" })],
    ["#/notes/f/abc/d", NF],
    ["#/notes/a/b", NF],
    ["#/wiki/f/wiki-projects?x=1", to("#/todos")],
    ["#/wiki/f/wiki-projects/more", to("#/todos")],
    ["#/notes/f/wiki-projects", page("notes", { folder: "wiki-projects" })],
    ["#/projects?x=1", to("#/todos")],
    ["#/projects/house", object("projects", { slug: "house" })],
    ["#/projects/house/x", NF],
    ["#/money", page("money")],
    ["#/money/x", NF],
    ["#/investments", page("investments")],
    ["#/investments/etf", page("investments", { slug: "etf" })],
    ["#/investments/etf/x", NF],
    ["#/invoices", page("invoices")],
    ["#/invoices/draft/01abc", object("invoices", { draft: "01abc" })],
    ["#/invoices/draft", NF],
    ["#/invoices/draft/01abc/x", NF],
    ["#/invoices/2026/7", object("invoices", { year: "2026", no: "7" })],
    ["#/invoices/2026/0012", object("invoices", { year: "2026", no: "0012" })],
    ["#/invoices/2026/12345", NF],
    ["#/invoices/26/7", NF],
    ["#/invoices/2026/7/x", NF],
    ["#/invoices/2026", NF],
    ["#/people", page("people")],
    ["#/people/ana", object("people", { slug: "ana" })],
    ["#/people/ana/x", NF],
    ["#/places", NF],
    ["#/places/flat", object("places", { slug: "flat" })],
    ["#/places/flat/x", NF],
    ["#/business?a=1", to("#/money?a=1")],
    ["#/time", page("time")],
    ["#/time/x", NF],
    ["#/terminal", page("terminal")],
    ["#/terminal/t1", page("terminal", { id: "t1" })],
    ["#/terminal/t1/log", page("terminal", { id: "t1", log: "1" })],
    ["#/terminal/t1/other", NF],
    ["#/terminal/t1/log/x", NF],
    ["#/drive", page("drive")],
    ["#/drive/conflicts", page("drive", { view: "conflicts" })],
    ["#/drive/conflicts/a", page("drive", { root: "conflicts", path: "a" })],
    ["#/drive/home", page("drive", { root: "home" })],
    ["#/drive/home/a/b%2Fc/d", page("drive", { root: "home", path: "a/b/c/d" })],
    ["#/design-system", page("design-system")],
    ["#/passwords", page("passwords")],
    ["#/codes/x", NF],
    ["#/settings", { kind: "settings" }],
    ["#/settings/x", NF],
    ["#/dev/anything/at/all", { kind: "dev" }],
    ["#/nowhere", NF],
    ["#/constructor", NF],
    ["#/__proto__", NF],
    ["#notes", page("notes")],
    ["/notes", page("notes")],
    ["#//notes//f//abc//", page("notes", { folder: "abc" })],
  ])("%s", (hash, expected) => {
    expect(route(hash)).toEqual(expected);
  });

  it("tells a phone's business screen from a desktop's", () => {
    expect(route("#/business", PHONE)).toEqual({ kind: "business" });
  });

  it.each<[string, Route]>([
    ["#/todos", page("todos", { view: "all" })],
    ["#/todos/", to("#/todos")],
    ["#/todos?x=1", page("todos", { view: "all" })],
    ["#/todos/?x=1", to("#/todos?x=1")],
    ["#/todos/all?x=1", to("#/todos?x=1")],
    ["#/todos/today", page("todos", { view: "today" })],
    ["#/todos/upcoming/x?y=2", to("#/todos/upcoming?y=2")],
    ["#/todos/p", to("#/todos")],
    ["#/todos/at?q=1", to("#/todos?q=1")],
    ["#/todos/p/my-project", page("todos", { view: "project", slug: "my-project" })],
    ["#/todos/p/my-project/x", to("#/todos/p/my-project")],
    ["#/todos/at/home%20office/x?s=1", to("#/todos/at/home%20office?s=1")],
    ["#/todos/at/home", page("todos", { view: "place", slug: "home" })],
    ["#/todos/01abc", page("todos", { view: "all", todo: "01abc" })],
    ["#/todos/01abc/x?sheet=t", to("#/todos/01abc?sheet=t")],
    ["#/todos/a%2Fb/x", to("#/todos/a%2Fb")],
  ])("todos: %s", (hash, expected) => {
    expect(route(hash)).toEqual(expected);
  });

  it.each<[string, ParseOptions, Route]>([
    ["#/calendar/week/2026-03-02", DESK, page("plan", { view: "week", date: "2026-03-02" })],
    ["#/calendar/week/2026-03-04", DESK, to("#/calendar/week/2026-03-02")],
    ["#/calendar/week/2026-03-04?sheet=e", DESK, to("#/calendar/week/2026-03-02?sheet=e")],
    ["#/calendar/week/2026-03", DESK, to("#/calendar/week/2026-02-23")],
    ["#/calendar/month/2026-03", DESK, page("plan", { view: "month", date: "2026-03" })],
    ["#/calendar/month/2026-03-15", DESK, to("#/calendar/month/2026-03")],
    ["#/calendar/month/2026-13", DESK, to("#/calendar/month/2026-03")],
    ["#/calendar/month/2026-00", DESK, to("#/calendar/month/2026-03")],
    ["#/calendar/day/2026-02-28", DESK, page("plan", { view: "day", date: "2026-02-28" })],
    ["#/calendar/day/2026-02-30", DESK, to("#/calendar/day/2026-03-04")],
    ["#/calendar/day/2028-02-29", DESK, page("plan", { view: "day", date: "2028-02-29" })],
    ["#/calendar/day/2026-03", DESK, to("#/calendar/day/2026-03-01")],
    ["#/calendar/day/2026-3-4", DESK, to("#/calendar/day/2026-03-04")],
    ["#/calendar/day", DESK, to("#/calendar/day/2026-03-04")],
    ["#/calendar/day/2026-03-02/x", DESK, to("#/calendar/day/2026-03-02")],
    ["#/calendar/day/2026%2D03%2D02", DESK, page("plan", { view: "day", date: "2026-03-02" })],
    ["#/calendar", DESK, to("#/calendar/week/2026-03-02")],
    ["#/calendar?sheet=e", PHONE, to("#/calendar/day/2026-03-04?sheet=e")],
    ["#/calendar/year/2026", DESK, to("#/calendar/week/2026-03-02")],
    ["#/calendar", { ...DESK, calendarView: "month" }, to("#/calendar/month/2026-03")],
    ["#/calendar", { ...PHONE, calendarView: "week" }, to("#/calendar/week/2026-03-02")],
    // A stored view the calendar does not know must not send the calendar to itself for ever.
    ["#/calendar", { ...DESK, calendarView: "calendar" }, to("#/calendar/week/2026-03-02")],
    ["#/calendar", { ...PHONE, calendarView: 3 }, to("#/calendar/day/2026-03-04")],
  ])("calendar: %s", (hash, options, expected) => {
    expect(route(hash, options)).toEqual(expected);
  });

  it("reaches the calendar page from every redirect it makes, in one step", () => {
    const hashes = ["#/calendar", "#/plan", "#/calendar/x", "#/calendar/week/2026-03-04/x", "#/calendar/month/2026-03-31"];
    for (const hash of hashes) {
      let current = route(hash);
      for (let hops = 0; current.kind === "redirect" && hops < 2; hops++) current = route(current.to);
      expect(current).toMatchObject({ kind: "page", page: "plan" });
    }
  });

  it.each<[string, Route]>([
    ["#/notes/%E0%A4%A", page("notes", { slug: "%E0%A4%A" })],
    ["#/notes/100%", page("notes", { slug: "100%" })],
    ["#/notes/%zz/b", NF],
    ["#/todos/%E0%A4%A/x", to("#/todos/%25E0%25A4%25A")],
    ["#/people/%C5%BEan", object("people", { slug: "žan" })],
    ["#/%6Eotes", page("notes")],
  ])("decodes each segment, keeping a bad escape as typed: %s", (hash, expected) => {
    expect(route(hash)).toEqual(expected);
  });

  it.each([
    ["#/notes/a?sheet=x&q=a+b", "#/notes/a?sheet=x&q=a+b", "/notes/a", [["sheet", "x"], ["q", "a b"]]],
    ["/notes", "#/notes", "/notes", []],
    ["#?q=1", "#?q=1", "/", [["q", "1"]]],
    ["#/a?b?c=%23", "#/a?b?c=%23", "/a", [["b?c", "#"]]],
  ])("splits %s into hash, path and query", (input, hash, path, query) => {
    const loc = parseLocation(input, DESK);
    expect({ hash: loc.hash, path: loc.path, query: [...loc.query] }).toEqual({ hash, path, query });
  });
});

describe("calendarLink", () => {
  it.each([
    ["day", "2026-03-08", "#/calendar/day/2026-03-08"],
    ["week", "2026-03-08", "#/calendar/week/2026-03-02"],
    ["week", "2026-03-02", "#/calendar/week/2026-03-02"],
    ["week", "2026-01-01", "#/calendar/week/2025-12-29"],
    ["month", "2026-03-31", "#/calendar/month/2026-03"],
  ] as const)("%s of %s", (view, day, link) => {
    expect(calendarLink(view, day)).toBe(link);
  });
});
