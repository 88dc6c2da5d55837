// Completing and reopening a todo, and the next occurrence a repeating todo leaves behind.
import { addDays, addMonths } from "../dates/dates";
import { isPageLike } from "../pages/pages";
import { idRest } from "../records/ids";
import type { VaultRecord } from "../records/records";
import { taskOf, timedLength, timeOf, type Repeat, type TodoStatus } from "./facets";
import { todoPatch, type ItemPatch, type TodoChange } from "./patch";
import { truncate48 } from "./texts";
import { todoViewOf } from "./views";

export interface ActivityText {
  verb: string;
  text: string;
}

/** The day a repeat comes round after `day`; months keep the day of the month, clamped to the month's last day. */
export function nextRepeatDay(day: string, repeat: Repeat | string): string {
  if (repeat === "weekly") return addDays(day, 7);
  if (repeat === "monthly") return addMonths(day, 1);
  if (repeat === "yearly") return addMonths(day, 12);
  return addDays(day, 1);
}

/** Reopens a todo as `status` (to do when none, or when asked for done). */
export function reopenTodo(item: VaultRecord, status?: TodoStatus): { patch: ItemPatch; activity: ActivityText } {
  const patch = todoPatch(item, { done: null, status: status && status !== "done" ? status : "todo" });
  return { patch, activity: { verb: "reopened", text: `Reopened ${truncate48(item.title ?? "")}` } };
}

export interface CompleteOptions {
  /** The completion time. */
  at: string;
  /** The app clock's day: the base of a repeat for a todo with no day. */
  today: string;
  /** The id the dispatch minted for a next occurrence. */
  nextId?: string | undefined;
  /** Finds a record by id or former id, as `VaultState.resolve`. */
  resolve: (id: string) => VaultRecord | undefined;
}

/** A record as `OpContext.create` takes it: the stamps come from the op. */
export type NewItem = Partial<VaultRecord> & { id: string; type: string; slug: string };

export interface Completion {
  patch: ItemPatch;
  /** The next occurrence, ready for `OpContext.create`, when the todo repeats and has none yet. */
  next?: NewItem;
  activity: ActivityText;
}

/** What the next occurrence is about: a separate subject, else the completed note itself, else the same subject. */
function nextAbout(item: VaultRecord, about: string | undefined, text: string, resolve: CompleteOptions["resolve"]): string | undefined {
  const subject = about === undefined ? undefined : resolve(about);
  if (subject && subject.title !== text) return about;
  if (isPageLike(item)) return item.id;
  return about;
}

function nextOccurrence(item: VaultRecord, id: string, options: CompleteOptions): NewItem {
  const view = todoViewOf(item);
  const blank: VaultRecord = {
    id,
    type: "item",
    slug: idRest(id),
    title: view.text,
    aliases: [],
    archived: null,
    created: options.at,
    createdBy: "",
    updated: options.at,
    updatedBy: "",
  };
  const change: TodoChange = {
    text: view.text,
    status: "todo",
    done: null,
    rank: view.rank,
    repeat: view.repeat,
    day: nextRepeatDay(view.day ?? options.today, view.repeat ?? "daily"),
    time: view.time,
    duration: view.duration ?? timedLength(timeOf(item)),
    people: view.people,
    context: view.context,
    project: view.project,
    about: nextAbout(item, view.about, view.text, options.resolve),
    reminder: view.reminder && "offset" in view.reminder ? view.reminder : undefined,
  };
  const { title, ...members } = todoPatch(blank, change);
  for (const key of Object.keys(members)) if (members[key] === undefined) delete members[key];
  return { id, type: "item", slug: idRest(id), title: title as string, ...members };
}

/**
 * Completes a todo at `at`. A repeating todo makes its next occurrence under `nextId` and
 * remembers it, so completing it again after a reopen makes no second one while that exists.
 */
export function completeTodo(item: VaultRecord, options: CompleteOptions): Completion {
  const patch = todoPatch(item, { done: options.at, status: "done" });
  const activity = { verb: "done", text: `Completed ${truncate48(item.title ?? "")}` };
  const task = taskOf(item);
  const successor = task?.next === undefined ? undefined : options.resolve(task.next);
  const { nextId } = options;
  if (!task?.repeat || successor || nextId === undefined || options.resolve(nextId)) return { patch, activity };
  const next = nextOccurrence(item, nextId, options);
  patch["task"] = { ...(patch["task"] as object), next: nextId };
  return { patch, next, activity };
}
