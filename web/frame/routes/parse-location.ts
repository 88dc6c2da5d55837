// A hash such as "#/calendar/week/2026-03-02?sheet=x" read as a route. Malformed hashes never
// fail: they parse to `notfound` or to a redirect towards the address they most likely meant.
import { validDay } from "../../core/index";
import { calendarLink, isCalendarView, type CalendarView } from "./calendar-link";
import { splitHash } from "./with-query";

export type RouteParams = Readonly<Record<string, string>>;

export type Route =
  | { kind: "page"; page: string; params: RouteParams }
  | { kind: "object"; base: string; params: RouteParams }
  | { kind: "redirect"; to: string }
  | { kind: "notfound" }
  | { kind: "settings" }
  | { kind: "business" }
  | { kind: "dev" };

export interface Location {
  /** "#" and the text after any leading "#". */
  hash: string;
  /** The part before "?", "/" when empty, as typed. */
  path: string;
  query: URLSearchParams;
  route: Route;
}

export interface ParseOptions {
  today: string;
  phone: boolean;
  /** The preferred calendar view; anything but "day", "week" or "month" is ignored. */
  calendarView?: unknown;
}

interface Parts {
  /** Decoded, without empty segments. */
  s: readonly string[];
  path: string;
  /** "?" and the query text, kept by most redirects; empty without a query. */
  suffix: string;
  options: ParseOptions;
}

const NOT_FOUND: Route = { kind: "notfound" };
const TODO_VIEWS = new Set(["today", "upcoming", "anytime", "done"]);

const page = (name: string, params: RouteParams = {}): Route => ({ kind: "page", page: name, params });
const object = (base: string, params: RouteParams): Route => ({ kind: "object", base, params });
const redirect = (to: string): Route => ({ kind: "redirect", to });

function decode(segment: string): string {
  try {
    return decodeURIComponent(segment);
  } catch {
    return segment;
  }
}

/** A page that takes no further segment. */
const bare = (name: string) => (p: Parts) => (p.s.length > 1 ? NOT_FOUND : page(name));

function notesRoute({ s }: Parts): Route {
  const [s1 = "", s2, s3] = s;
  if (s2 === undefined) return page(s1);
  if (s1 === "wiki" && s2 === "f" && s3 === "wiki-projects") return redirect("#/todos");
  if (s2 === "f" && s3 !== undefined && s.length === 3) return page(s1, { folder: s3 });
  if (s3 !== undefined) return NOT_FOUND;
  return page(s1, { slug: s2 });
}

function todosRoute({ s, path, suffix }: Parts): Route {
  const [, s2, s3] = s;
  if (s2 === undefined) return path === "/todos" ? page("todos", { view: "all" }) : redirect(`#/todos${suffix}`);
  if (s2 === "all") return redirect(`#/todos${suffix}`);
  if (TODO_VIEWS.has(s2)) return s3 === undefined ? page("todos", { view: s2 }) : redirect(`#/todos/${s2}${suffix}`);
  if (s2 === "p" || s2 === "at") {
    if (s3 === undefined) return redirect(`#/todos${suffix}`);
    if (s.length > 3) return redirect(`#/todos/${s2}/${encodeURIComponent(s3)}${suffix}`);
    return page("todos", { view: s2 === "p" ? "project" : "place", slug: s3 });
  }
  if (s3 !== undefined) return redirect(`#/todos/${encodeURIComponent(s2)}${suffix}`);
  return page("todos", { view: "all", todo: s2 });
}

/** "YYYY-MM" with a month from 01 to 12. */
const validMonth = (text: string) => /^\d{4}-\d{2}$/.test(text) && validDay(`${text}-01`);

function calendarRoute({ s, suffix, options }: Parts): Route {
  const [, s2, s3 = ""] = s;
  if (!isCalendarView(s2)) {
    const preferred: CalendarView = isCalendarView(options.calendarView)
      ? options.calendarView
      : options.phone
        ? "day"
        : "week";
    return redirect(calendarLink(preferred, options.today) + suffix);
  }
  const date = validDay(s3) ? s3 : validMonth(s3) ? `${s3}-01` : undefined;
  if (date === undefined) return redirect(calendarLink(s2, options.today) + suffix);
  const canonical = calendarLink(s2, date);
  if (s.length > 3 || `#/calendar/${s2}/${s3}` !== canonical) return redirect(canonical + suffix);
  return page("plan", { view: s2, date: s3 });
}

function invoicesRoute({ s }: Parts): Route {
  const [, s2, s3] = s;
  if (s2 === undefined) return page("invoices");
  if (s3 === undefined || s.length > 3) return NOT_FOUND;
  if (s2 === "draft") return object("invoices", { draft: s3 });
  if (/^\d{4}$/.test(s2) && /^\d{1,4}$/.test(s3)) return object("invoices", { year: s2, no: s3 });
  return NOT_FOUND;
}

function terminalRoute({ s }: Parts): Route {
  const [, s2, s3] = s;
  if (s.length > 3 || (s3 !== undefined && s3 !== "log")) return NOT_FOUND;
  return page("terminal", { ...(s2 !== undefined && { id: s2 }), ...(s3 === "log" && { log: "1" }) });
}

function driveRoute({ s }: Parts): Route {
  const [, s2] = s;
  if (s2 === "conflicts" && s.length === 2) return page("drive", { view: "conflicts" });
  return page("drive", { ...(s2 !== undefined && { root: s2 }), ...(s.length > 2 && { path: s.slice(2).join("/") }) });
}

const RULES: ReadonlyMap<string, (parts: Parts) => Route> = new Map<string, (parts: Parts) => Route>([
  ["inbox", bare("inbox")],
  ["mail", ({ s }) => (s.length > 2 ? NOT_FOUND : page("mail", s[1] === undefined ? {} : { thread: s[1] }))],
  ["plan", ({ suffix }) => redirect(`#/calendar${suffix}`)],
  ["calendar", calendarRoute],
  ["todos", todosRoute],
  ["notes", notesRoute],
  ["wiki", notesRoute],
  [
    "projects",
    ({ s }) => (s[1] === undefined ? redirect("#/todos") : s.length > 2 ? NOT_FOUND : object("projects", { slug: s[1] })),
  ],
  ["money", bare("money")],
  ["investments", ({ s }) => (s.length > 2 ? NOT_FOUND : page("investments", s[1] === undefined ? {} : { slug: s[1] }))],
  ["invoices", invoicesRoute],
  ["people", ({ s }) => (s[1] === undefined ? page("people") : s.length > 2 ? NOT_FOUND : object("people", { slug: s[1] }))],
  ["places", ({ s }) => (s.length === 2 ? object("places", { slug: s[1] as string }) : NOT_FOUND)],
  ["business", ({ suffix, options }) => (options.phone ? { kind: "business" } : redirect(`#/money${suffix}`))],
  ["time", bare("time")],
  ["terminal", terminalRoute],
  ["drive", driveRoute],
  ["design-system", bare("design-system")],
  ["passwords", bare("passwords")],
  ["codes", bare("codes")],
  ["settings", ({ s }) => (s.length > 1 ? NOT_FOUND : { kind: "settings" })],
  ["dev", () => ({ kind: "dev" })],
]);

export function parseLocation(hash: string, options: ParseOptions): Location {
  const { path, query } = splitHash(hash);
  const location = { hash: `#${hash.startsWith("#") ? hash.slice(1) : hash}`, path, query: new URLSearchParams(query) };
  const s = path.split("/").filter(Boolean).map(decode);
  if (s.length === 0) return { ...location, route: redirect("#/inbox") };
  const rule = RULES.get(s[0] as string);
  const route = rule ? rule({ s, path, suffix: query ? `?${query}` : "", options }) : NOT_FOUND;
  return { ...location, route };
}
