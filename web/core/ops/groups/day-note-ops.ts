// The note of a day and the meeting note of an event: opened when there is one, else made.
import { dailyNoteTitle, longDate, numericDate } from "../../dates/date-labels";
import { validDay } from "../../dates/dates";
import { OpError } from "../../records/op-error";
import { noteSlug } from "../../records/record-types";
import type { VaultRecord } from "../../records/records";
import { slugify, uniqueSlug } from "../../records/slug";
import { normaliseText } from "../../records/text";
import type { VaultState } from "../../state/vault-state";
import { linksOf, timeOf } from "../../todos/facets";
import type { ExecResult, OpArgs, OpContext, OpDefinition } from "../types";
import { headingText } from "./page-create";

const NOTE_ID = /^(item|todo|event|note):[^\s]{1,200}$/;

/** The title, with the year added when another page or note already holds it. */
function freeTitle(state: VaultState, title: string, year: string): string {
  return state.titleHolders(normaliseText(title)).length > 0 ? `${title} ${year}` : title;
}

function dailyNote(ctx: OpContext, args: OpArgs): ExecResult {
  const date = args["date"];
  if (typeof date !== "string" || !validDay(date)) throw new OpError("invalid", "Bad date", "date");
  const nav = `#/notes/${date}`;
  const id = `note:${date}`;
  if (ctx.get(id)) return { nav };
  const inbox = ctx.state.folderWithRole("inbox");
  if (!inbox) throw new OpError("invalid", "The vault root is missing");
  const title = freeTitle(ctx.state, dailyNoteTitle(date), date.slice(0, 4));
  ctx.create({ id, type: "item", slug: date, title, body: { folder: inbox.id, date } });
  ctx.setBody(id, `# ${longDate(date)}\n\n`);
  ctx.log("created", id, `Created ${title}`);
  return { nav };
}

/** A note that is about the event. */
function noteAbout(state: VaultState, eventId: string): VaultRecord | undefined {
  return state.itemsWithFacet("body").find((rec) => linksOf(rec)?.about === eventId);
}

function meetingNote(ctx: OpContext, args: OpArgs): ExecResult {
  const event = typeof args["eventId"] === "string" ? ctx.get(args["eventId"]) : undefined;
  const time = event ? timeOf(event) : undefined;
  if (!event || !time) throw new OpError("not-found", "Event not found");
  const existing = event["body"] ? event : noteAbout(ctx.state, event.id);
  if (existing) return { nav: `#/notes/${noteSlug(existing)}` };
  const folder = ctx.state.folderWithRole("meetings") ?? ctx.state.folderWithRole("inbox");
  if (!folder) throw new OpError("invalid", "No folder for meeting notes");
  const day = time.start.slice(0, 10);
  const title = freeTitle(ctx.state, `${event.title ?? ""} · ${numericDate(day, day)}`, day.slice(0, 4));
  const slug = uniqueSlug(ctx.state, "item", slugify(title), null);
  if (time.description) {
    const id = args["id"];
    if (typeof id !== "string" || !NOTE_ID.test(id)) throw new OpError("invalid", "Bad id", "id");
    ctx.create({ id, type: "item", slug, title, body: { folder: folder.id }, links: { about: event.id } });
    ctx.setBody(id, headingText(title));
    ctx.log("created", id, `Created ${title}`);
  } else {
    // The event becomes its own note; the new id still leads to it.
    const ids = [...(event.ids ?? []), ...(typeof args["id"] === "string" ? [args["id"]] : [])];
    const members = { body: { folder: folder.id, title, slug }, ids: ids.length > 0 ? ids : undefined, aliases: [...event.aliases, title] };
    ctx.patch(event.id, members);
    ctx.setBody(event.id, headingText(title));
    ctx.log("created", event.id, `Created ${title}`);
  }
  return { toast: { text: `Created ${title}`, undo: true }, nav: `#/notes/${slug}` };
}

export const DAY_NOTE_OPS: readonly OpDefinition[] = [
  { name: "note.daily", label: "Today's note", mode: "offline", undoable: true, roles: ["web", "cli", "agent-intake"], exec: dailyNote },
  { name: "note.meeting", label: "Meeting note", mode: "offline", undoable: true, roles: ["web", "cli"], ids: ["id"], exec: meetingNote },
];
