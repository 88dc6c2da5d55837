// A generic edit of a todo, event or note (`prop.set`, `link`, `unlink`) becomes a call of the
// op that owns the field, so every screen's property rows share those ops' rules and toasts.
import { READ_ONLY_EVENT } from "../../items/items";
import { isOutsideEvent } from "../../pages/deletable";
import { OpError } from "../../records/op-error";
import type { VaultRecord } from "../../records/records";
import type { VaultState } from "../../state/vault-state";
import { clockOf, isTimed, linksOf, taskOf, timedLength, timeOf } from "../../todos/facets";
import type { ItemRewrite, PlannedCall } from "../rewrite";
import type { OpArgs } from "../types";

/** The fields an outside calendar owns. */
const CALENDAR_KEYS = new Set(["title", "location", "start", "end"]);

const blank = (value: unknown) =>
  value === undefined || value === null || (typeof value === "string" && value.trim() === "") || (Array.isArray(value) && value.length === 0);

const orNull = (value: unknown) => (blank(value) ? null : value);

/** A number typed as text counts as that number; anything else goes on for the op to refuse. */
function number(value: unknown): unknown {
  if (typeof value !== "string" || value.trim() === "") return value;
  const n = Number(value.trim());
  return Number.isNaN(n) ? value : n;
}

interface Plan {
  day?: string;
  time?: string;
  duration?: number;
}

function currentPlan(item: VaultRecord): Plan {
  const task = taskOf(item);
  const time = timeOf(item);
  const plan: Plan = {};
  const day = time ? time.start.slice(0, 10) : task?.day;
  if (day) plan.day = day;
  if (isTimed(time)) plan.time = clockOf(time.start) as string;
  const duration = task?.duration ?? timedLength(time);
  if (duration !== undefined) plan.duration = duration;
  return plan;
}

function withDuration(args: OpArgs, duration: number | undefined): OpArgs {
  return duration === undefined ? args : { ...args, duration };
}

function notesEdit(state: VaultState, item: VaultRecord, value: unknown): PlannedCall[] {
  const id = item.id;
  const hasBody = item["body"] !== undefined && item["body"] !== null;
  if (blank(value)) return hasBody ? [{ op: "item.removeFacet", args: { id, facet: "body" } }] : [];
  if (hasBody) return [{ op: "body.set", args: { id, body: value } }];
  const inbox = state.folderWithRole("inbox");
  if (!inbox) throw new OpError("invalid", "The vault root is missing");
  return [{ op: "item.addFacet", args: { id, facet: "body", value: { folder: inbox.id }, body: value } }];
}

function propertyEdit(state: VaultState, item: VaultRecord, key: string, value: unknown): PlannedCall[] | undefined {
  if (CALENDAR_KEYS.has(key) && isOutsideEvent(item)) throw new OpError("forbidden", READ_ONLY_EVENT, key);
  const id = item.id;
  const plan = currentPlan(item);
  switch (key) {
    case "text":
      return [{ op: "todo.edit", args: { id, text: value } }];
    case "day":
      if (blank(value)) return [{ op: "todo.unplan", args: { id } }];
      return [{ op: "todo.plan", args: withDuration({ id, day: value, time: plan.time ?? null }, plan.duration) }];
    case "time":
      if (!plan.day) throw new OpError("invalid", "Set a day first", "time");
      return [{ op: "todo.plan", args: withDuration({ id, day: plan.day, time: orNull(value) }, plan.duration) }];
    case "duration":
      if (plan.time !== undefined && !blank(value)) {
        return [{ op: "todo.plan", args: { id, day: plan.day, time: plan.time, duration: number(value) } }];
      }
      return [{ op: "task.set", args: { id, duration: blank(value) ? null : number(value) } }];
    case "deadline":
    case "repeat":
      return [{ op: "task.set", args: { id, [key]: orNull(value) } }];
    case "context":
      return [{ op: "link.set", args: { id, context: orNull(value) } }];
    case "people":
    case "about":
      return [{ op: "link.set", args: { id, links: { [key]: orNull(value) } } }];
    case "event":
      return [{ op: "link.set", args: { id, links: { about: orNull(value) } } }];
    case "notes":
      return notesEdit(state, item, value);
    default:
      return undefined;
  }
}

const ONE_PROJECT = "A todo has one project, and its context is another one. Change the context instead.";

function linkEdit(state: VaultState, op: string, args: OpArgs, item: VaultRecord): PlannedCall[] | undefined {
  const rel = typeof args["rel"] === "string" ? args["rel"].replace(/^(item|links)\./, "") : "";
  const to = args["to"];
  const target = typeof to === "string" ? (state.resolve(to)?.id ?? to) : undefined;
  const links = linksOf(item) ?? {};
  const id = item.id;
  const linking = op === "link";
  switch (rel) {
    case "context": {
      if (linking) return [{ op: "link.set", args: { id, context: to ?? "" } }];
      const context = links.place ?? links.project;
      if (context === undefined || (target !== undefined && context !== target)) return [];
      return [{ op: "link.set", args: { id, context: null } }];
    }
    case "people": {
      const people = links.people ?? [];
      if (linking) return [{ op: "link.set", args: { id, links: { people: [...people, to] } } }];
      const kept = target === undefined ? [] : people.filter((person) => (state.resolve(person)?.id ?? person) !== target);
      if (kept.length === people.length) return [];
      return [{ op: "link.set", args: { id, links: { people: kept.length > 0 ? kept : null } } }];
    }
    case "project":
    case "about":
    case "event": {
      const member = rel === "event" ? "about" : rel;
      if (linking) {
        const held = links.project;
        if (member === "project" && taskOf(item) && held !== undefined && links.place === undefined && held !== target) {
          throw new OpError("invalid", ONE_PROJECT, "project");
        }
        return [{ op: "link.set", args: { id, links: { [member]: to ?? "" } } }];
      }
      const held = links[member];
      if (held === undefined || (target !== undefined && held !== target)) return [];
      return [{ op: "link.set", args: { id, links: { [member]: null } } }];
    }
    default:
      return undefined;
  }
}

/** Installed with the core's ops; a key or relation it does not name runs as the generic op. */
export const itemEdits: ItemRewrite = (state, call, item) => {
  if (call.op !== "prop.set") return linkEdit(state, call.op, call.args, item);
  const key = call.args["key"];
  return typeof key === "string" ? propertyEdit(state, item, key, call.args["value"]) : undefined;
};
