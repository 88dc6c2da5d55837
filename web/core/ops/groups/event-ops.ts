// Events made in the app, and the mirror of an outside calendar.
import { mergeLinks, type Links } from "../../items/links";
import { structurallyEqual } from "../../records/equal";
import { idRest } from "../../records/ids";
import { OpError } from "../../records/op-error";
import { displayTitle } from "../../records/record-types";
import type { VaultRecord } from "../../records/records";
import { linksOf, PERSONAL, timeOf } from "../../todos/facets";
import { OUTSIDE_EVENT } from "../../todos/patch";
import { truncate48 } from "../../todos/texts";
import type { ExecResult, OpArgs, OpContext, OpDefinition } from "../types";
import { checkTime, timeLabel } from "./time-check";

const ITEM_ID = /^(item|todo|event|note):[^\s]{1,200}$/;
const OUTSIDE_SOURCES = ["seed", "ical", "google"];
/** The calendar name of an outside event that comes without one. */
const OUTSIDE_CALENDAR = "Calendar";

type Members = Record<string, unknown>;

function defined(members: Members): Members {
  for (const key of Object.keys(members)) if (members[key] === undefined) delete members[key];
  return members;
}

function objectArg(value: unknown): Members {
  return value && typeof value === "object" && !Array.isArray(value) ? (value as Members) : {};
}

const blank = (value: unknown) => value === undefined || value === null || (typeof value === "string" && value.trim() === "");

/** Trimmed text, or nothing for an empty value. */
function detail(value: unknown): string | undefined {
  const text = typeof value === "string" ? value.trim() : "";
  return text === "" ? undefined : text;
}

function eventTitle(value: unknown): string {
  const title = detail(value);
  if (title === undefined) throw new OpError("invalid", "An event needs a title", "title");
  return title;
}

/** The link member an event's context goes under: its project or its place. */
function contextMembers(ctx: OpContext, value: unknown): Links {
  const target = typeof value === "string" ? ctx.get(value) : undefined;
  if (!target) throw new OpError("invalid", "Linked record not found", "context");
  if (target.type === "project") return { project: target.id };
  if (target.type === "place") return { place: target.id };
  throw new OpError(
    "invalid",
    `An event's context is a project or a place, and ${displayTitle(target)} is neither. Link it under People or About instead.`,
    "context",
  );
}

function createEvent(ctx: OpContext, args: OpArgs): ExecResult {
  const id = args["id"];
  if (typeof id !== "string" || !ITEM_ID.test(id)) throw new OpError("invalid", "Bad event id");
  const fields = objectArg(args["fields"]);
  const title = eventTitle(fields["title"]);
  const checked = checkTime(fields["start"], fields["end"], fields["allDay"]);
  const given: Links = {};
  if (!blank(fields["attendees"])) given["people"] = fields["attendees"];
  if (!blank(fields["context"])) Object.assign(given, contextMembers(ctx, fields["context"]));
  const time = defined({
    ...checked,
    calendar: PERSONAL,
    source: "kora",
    location: detail(fields["location"]),
    description: detail(fields["description"]),
  });
  const links = mergeLinks((ref) => ctx.get(ref), undefined, given);
  ctx.create({ id, type: "item", slug: idRest(id), title, time, links });
  ctx.log("created", id, `Created ${truncate48(title)}`);
  return { toast: { text: `Created ${truncate48(title)} · ${timeLabel(checked, ctx.today)}`, undo: true } };
}

const TIME_KEYS = ["start", "end", "allDay"] as const;

/** The new start, end and allDay: a switch between whole-day and timed fills in what was not given. */
function editedTime(time: NonNullable<ReturnType<typeof timeOf>>, fields: Members) {
  const allDay = typeof fields["allDay"] === "boolean" ? fields["allDay"] : time.allDay;
  const switched = allDay !== time.allDay;
  const day = time.start.slice(0, 10);
  const start = fields["start"] ?? (!switched ? time.start : allDay ? day : `${day}T09:00:00`);
  const startDay = typeof start === "string" ? start.slice(0, 10) : "";
  // A whole-day end left empty becomes the day after the start.
  const end = fields["end"] ?? (!switched ? time.end : allDay ? "" : `${startDay}T10:00:00`);
  return checkTime(start, end, allDay);
}

function editEvent(ctx: OpContext, args: OpArgs): ExecResult | void {
  const rec = typeof args["id"] === "string" ? ctx.get(args["id"]) : undefined;
  const time = rec ? timeOf(rec) : undefined;
  if (!rec || !time) throw new OpError("not-found", "Event not found");
  if (time.source !== "kora") throw new OpError("forbidden", OUTSIDE_EVENT);
  const fields = objectArg(args["fields"]);
  const next: Members = {};
  if (fields["title"] !== undefined) next["title"] = eventTitle(fields["title"]);
  const nextTime: Members = { ...time };
  if (TIME_KEYS.some((key) => fields[key] !== undefined)) Object.assign(nextTime, editedTime(time, fields));
  for (const key of ["location", "description"]) if (fields[key] !== undefined) nextTime[key] = detail(fields[key]);
  next["time"] = defined(nextTime);
  if (fields["attendees"] !== undefined || fields["context"] !== undefined) {
    const given: Links = {};
    if (fields["attendees"] !== undefined) given["people"] = blank(fields["attendees"]) ? null : fields["attendees"];
    if (fields["context"] !== undefined) {
      Object.assign(given, { project: null, place: null });
      if (!blank(fields["context"])) Object.assign(given, contextMembers(ctx, fields["context"]));
    }
    next["links"] = mergeLinks((ref) => ctx.get(ref), linksOf(rec) as Links | undefined, given);
  }
  const changed = Object.keys(next).filter((key) => !structurallyEqual(rec[key], next[key]));
  if (changed.length === 0) return;
  ctx.patch(rec.id, next);
  const title = (next["title"] as string | undefined) ?? rec.title ?? "";
  if (changed.length === 1 && changed[0] === "title") {
    ctx.log("edited", rec.id, `Renamed to ${title}`);
    return { toast: { text: `Renamed to ${truncate48(title)}`, undo: true } };
  }
  ctx.log("edited", rec.id, "Changed the event");
  return { toast: { text: `Changed ${truncate48(title || "event")}`, undo: true } };
}

interface OutsideEvent {
  id: string;
  title: string;
  time: Members;
}

function outsideEvent(value: unknown, source: string): OutsideEvent {
  const event = objectArg(value);
  const id = event["id"];
  if (typeof id !== "string" || !ITEM_ID.test(id)) throw new OpError("invalid", "Bad event id", "events");
  const title = eventTitle(event["title"]);
  const calendar = detail(event["calendar"])?.slice(0, 200) ?? OUTSIDE_CALENDAR;
  const time = defined({
    ...checkTime(event["start"], event["end"], event["allDay"]),
    source,
    calendar,
    location: detail(event["location"]),
    description: detail(event["description"]),
    uid: detail(event["uid"]),
  });
  return { id, title, time };
}

/** An outside event that nothing else in the vault holds on to goes with its source. */
function onlyAnEvent(rec: VaultRecord, source: string): boolean {
  const reminders = rec["reminders"];
  if (rec["task"] || rec["body"] || (Array.isArray(reminders) && reminders.length > 0)) return false;
  if (Array.isArray(rec.ids) && rec.ids.length > 0) return false;
  return source === "seed" || rec["links"] === undefined;
}

function replaceCalendar(ctx: OpContext, args: OpArgs): void {
  const source = args["source"];
  if (typeof source !== "string" || !OUTSIDE_SOURCES.includes(source)) throw new OpError("invalid", "Bad source", "source");
  if (!Array.isArray(args["events"])) throw new OpError("invalid", "Bad events", "events");
  const events = args["events"].map((event) => outsideEvent(event, source));
  const listed = new Set(events.map((event) => event.id));
  for (const rec of ctx.state.itemsWithFacet("time")) {
    const time = timeOf(rec);
    if (!time || (time.source !== source && time.source !== "seed") || listed.has(rec.id)) continue;
    if (onlyAnEvent(rec, time.source)) ctx.remove(rec.id);
    else if (time.gone === undefined) ctx.patch(rec.id, { time: { ...time, gone: ctx.now } }, { stamp: false });
  }
  for (const event of events) {
    const existing = ctx.get(event.id);
    if (existing) ctx.patch(existing.id, { title: event.title, time: event.time }, { stamp: false });
    else ctx.create({ id: event.id, type: "item", slug: idRest(event.id), title: event.title, time: event.time });
  }
}

export const EVENT_OPS: readonly OpDefinition[] = [
  { name: "calendar.replace", label: "Calendar sync", mode: "online", undoable: false, roles: ["rule"], exec: replaceCalendar },
  { name: "event.create", label: "New event", mode: "offline", undoable: true, roles: ["web", "cli", "agent-intake"], ids: ["id"], exec: createEvent },
  { name: "event.edit", label: "Edit event", mode: "offline", undoable: true, roles: ["web", "cli", "agent-intake"], exec: editEvent },
];
