// Giving an item a time or taking it away.
import { dayLabel } from "../../dates/date-labels";
import { OpError } from "../../records/op-error";
import type { ReminderEntry } from "../../records/records";
import { PERSONAL, remindersOf, taskOf, timeOf } from "../../todos/facets";
import { truncate48 } from "../../todos/texts";
import type { ExecResult, OpArgs, OpContext, OpDefinition } from "../types";
import { DAY_NOTE_OPS } from "./day-note-ops";
import { EVENT_OPS } from "./event-ops";
import { checkTime, minutesBetween, ownTime, timeLabel } from "./time-check";

function setTime(ctx: OpContext, args: OpArgs): ExecResult {
  const rec = ctx.must(args["id"] as string);
  if (rec.type !== "item") throw new OpError("invalid", "Only items have a time");
  const existing = ownTime(rec);
  const checked = checkTime(args["start"], args["end"], args["allDay"]);
  const task = taskOf(rec);
  const base = existing ?? (task ? { source: "kora" } : { source: "kora", calendar: PERSONAL });
  const members: Record<string, unknown> = { time: { ...base, ...checked } };
  if (task) {
    const { day: _day, ...rest } = task;
    members["task"] = checked.allDay ? rest : { ...rest, duration: minutesBetween(checked.start, checked.end) };
  }
  ctx.patch(rec.id, members);
  const label = timeLabel(checked, ctx.today);
  ctx.log("planned", rec.id, `Set the time to ${label}`);
  const verb = existing ? "Moved" : "Added a time to";
  return { toast: { text: `${verb} ${truncate48(rec.title ?? "")} · ${label}`, undo: true } };
}

/** A relative entry counts from the time, so it goes with it; one counting from a deadline does not. */
function goesWithTime(entry: ReminderEntry): boolean {
  return entry.offset !== undefined && entry.from !== "deadline" && entry.handled === undefined;
}

function clearTime(ctx: OpContext, args: OpArgs): ExecResult | void {
  const rec = ctx.must(args["id"] as string);
  const time = timeOf(rec);
  if (!time) return;
  ownTime(rec);
  const entries = remindersOf(rec);
  const kept = entries.filter((entry) => !goesWithTime(entry));
  const dropped = kept.length < entries.length;
  const task = taskOf(rec);
  const body = rec["body"] !== undefined && rec["body"] !== null;
  if (!task && !body && kept.length === 0) throw new OpError("invalid", "The time is all this item has. Delete it instead.");
  const day = time.start.slice(0, 10);
  const members: Record<string, unknown> = { time: undefined };
  if (dropped) members["reminders"] = kept.length > 0 ? kept : undefined;
  if (task) members["task"] = { ...task, day };
  ctx.patch(rec.id, members);
  ctx.log("unplanned", rec.id, "Removed the time");
  let rest: string;
  if (task) rest = `${dropped ? "" : "still a "}todo on ${dayLabel(day, ctx.today)}`;
  else if (body) rest = "still in Notes";
  else rest = "still has its reminders";
  return { toast: { text: `Removed the time${dropped ? " and its reminder" : ""} · ${rest}`, undo: true } };
}

export const TIME_OPS: readonly OpDefinition[] = [
  ...EVENT_OPS,
  { name: "time.set", label: "Time", mode: "offline", undoable: true, roles: ["web", "cli"], exec: setTime },
  { name: "time.clear", label: "Remove time", mode: "offline", undoable: true, roles: ["web", "cli"], exec: clearTime },
  ...DAY_NOTE_OPS,
];
