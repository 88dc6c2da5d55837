// The todo view and the event view: flat, read-only projections of items that every todo and
// calendar screen reads, built for all items once per vault state.
import { idRest } from "../records/ids";
import type { VaultRecord } from "../records/records";
import type { VaultState } from "../state/vault-state";
import {
  clockOf,
  firstReminder,
  isTimed,
  kindOf,
  linksOf,
  PERSONAL,
  taskOf,
  timedLength,
  timeOf,
  type Repeat,
  type TodoStatus,
} from "./facets";

/** A todo's reminder moment: a fixed timestamp, or minutes from its day and time. */
export type ReminderForm = { at: string } | { offset: number };

/** The record fields every view carries over unchanged. */
type BaseFields = Pick<VaultRecord, "id" | "aliases" | "archived" | "created" | "createdBy" | "updated" | "updatedBy" | "ids"> & {
  demo?: true;
  seeded?: true;
};

export interface TodoView extends BaseFields {
  type: "todo";
  /** The id without its kind prefix. */
  slug: string;
  /** The item's title, or empty. */
  text: string;
  done: string | null;
  /** As stored; `effectiveStatus` gives the one to show. */
  status: TodoStatus;
  rank?: string;
  deadline?: string;
  repeat?: Repeat;
  project?: string;
  day?: string;
  time?: string;
  duration?: number;
  reminder?: ReminderForm;
  fired?: string;
  snoozed?: string;
  accept?: false;
  /** The place, else the project. */
  context?: string;
  people: string[];
  about?: string;
  /** The note text, only where a caller supplies it. */
  notes?: string;
}

export interface EventView extends BaseFields {
  type: "event";
  slug: string;
  title: string | null;
  start: string;
  end: string;
  allDay: boolean;
  calendar: string;
  attendees: string[];
  source: "seed" | "ical" | "google" | "kora";
  uid?: string;
  location?: string;
  description?: string;
  context?: string;
}

export const STATUS_LABELS: Readonly<Record<TodoStatus, string>> = {
  todo: "To do",
  doing: "Doing",
  waiting: "Waiting",
  done: "Done",
};

function baseFields(rec: VaultRecord): BaseFields {
  const base: BaseFields = {
    id: rec.id,
    aliases: rec.aliases,
    archived: rec.archived,
    created: rec.created,
    createdBy: rec.createdBy,
    updated: rec.updated,
    updatedBy: rec.updatedBy,
  };
  if (rec.ids !== undefined) base.ids = rec.ids;
  if (rec["demo"] === true) base.demo = true;
  if (rec["seeded"] === true) base.seeded = true;
  return base;
}

/** The todo view of an item; one without a task reads as an open todo with nothing planned. */
export function todoViewOf(rec: VaultRecord, notes?: string): TodoView {
  const task = taskOf(rec);
  const time = timeOf(rec);
  const links = linksOf(rec);
  const entry = firstReminder(rec);
  const view: TodoView = {
    ...baseFields(rec),
    type: "todo",
    slug: idRest(rec.id),
    text: rec.title ?? "",
    done: task?.done ?? null,
    status: task?.status ?? "todo",
    people: links?.people ?? [],
  };
  // Absent fields stay absent rather than undefined, as in the record.
  if (task?.rank !== undefined) view.rank = task.rank;
  if (task?.deadline !== undefined) view.deadline = task.deadline;
  if (task?.repeat !== undefined) view.repeat = task.repeat;
  if (links?.project !== undefined) view.project = links.project;
  const day = time ? time.start.slice(0, 10) : task?.day;
  if (day !== undefined) view.day = day;
  if (isTimed(time)) view.time = clockOf(time.start) as string;
  if (task?.duration !== undefined) view.duration = (isTimed(time) ? timedLength(time) : undefined) ?? task.duration;
  if (entry?.at !== undefined) view.reminder = { at: entry.at };
  else if (entry?.offset !== undefined) view.reminder = { offset: entry.offset };
  if (entry?.fired !== undefined) view.fired = entry.fired;
  if (entry?.snoozed !== undefined) view.snoozed = entry.snoozed;
  if (entry?.accept !== undefined) view.accept = entry.accept;
  const context = links?.place ?? links?.project;
  if (context !== undefined) view.context = context;
  if (links?.about !== undefined) view.about = links.about;
  if (notes !== undefined) view.notes = notes;
  return view;
}

export function eventViewOf(rec: VaultRecord): EventView | undefined {
  const time = timeOf(rec);
  if (time?.calendar === undefined) return undefined;
  const links = linksOf(rec);
  const view: EventView = {
    ...baseFields(rec),
    type: "event",
    slug: rec.slug,
    title: rec.title,
    start: time.start,
    end: time.end,
    allDay: time.allDay,
    calendar: time.calendar || PERSONAL,
    attendees: links?.people ?? [],
    source: time.source,
  };
  if (time.uid !== undefined) view.uid = time.uid;
  if (time.location !== undefined) view.location = time.location;
  if (time.description !== undefined) view.description = time.description;
  const context = links?.place ?? links?.project;
  if (context !== undefined) view.context = context;
  return view;
}

// Records never change in place, so a record's view holds for every state that keeps the record;
// a new state builds views only for the records it changed.
const todoViewMemo = new WeakMap<VaultRecord, TodoView>();
const eventViewMemo = new WeakMap<VaultRecord, EventView | null>();

function memoTodoView(rec: VaultRecord): TodoView {
  let view = todoViewMemo.get(rec);
  if (!view) {
    view = todoViewOf(rec);
    todoViewMemo.set(rec, view);
  }
  return view;
}

function memoEventView(rec: VaultRecord): EventView | undefined {
  let view = eventViewMemo.get(rec);
  if (view === undefined) {
    view = eventViewOf(rec) ?? null;
    eventViewMemo.set(rec, view);
  }
  return view ?? undefined;
}

/** Every todo's view, by id. */
export function todoViews(state: VaultState): ReadonlyMap<string, TodoView> {
  return state.view("todos:views", (s) => {
    const views = new Map<string, TodoView>();
    for (const rec of s.itemsWithFacet("task")) views.set(rec.id, memoTodoView(rec));
    return views;
  });
}

/** Every event's view (items whose time names a calendar), by id. */
export function eventViews(state: VaultState): ReadonlyMap<string, EventView> {
  return state.view("events:views", (s) => {
    const views = new Map<string, EventView>();
    for (const rec of s.itemsWithFacet("time")) {
      const view = memoEventView(rec);
      if (view) views.set(rec.id, view);
    }
    return views;
  });
}

/** Done when completed; else doing or waiting when stored so; else to do. */
export function effectiveStatus(view: Pick<TodoView, "done" | "status">): TodoStatus {
  if (view.done) return "done";
  return view.status === "doing" || view.status === "waiting" ? view.status : "todo";
}

/** The project a todo belongs to: its own, else a project context. */
export function todoProject(view: Pick<TodoView, "project" | "context">): string | undefined {
  if (view.project !== undefined) return view.project;
  return kindOf(view.context) === "project" ? view.context : undefined;
}

/** The place a todo is at: a place context. */
export function todoPlace(view: Pick<TodoView, "context">): string | undefined {
  return kindOf(view.context) === "place" ? view.context : undefined;
}

export type CalendarColour = "teal" | "gray";

export function calendarColour(calendar: string): CalendarColour {
  return calendar === PERSONAL ? "teal" : "gray";
}
