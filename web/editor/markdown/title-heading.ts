// A body may open with a level-1 heading repeating the note's title; the editor hides it and
// previews leave it out.
import { displayTitle, longDate, normaliseText, noteTitle, type VaultRecord } from "../../core/index";
import { plainPreview } from "./text-helpers";

const LEADING = /^\s*/;

interface Leading {
  text: string;
  /** Offset just past the heading's line. */
  end: number;
}

function leadingOf(text: string): Leading | null {
  if (typeof text !== "string") return null;
  const from = LEADING.exec(text)![0].length;
  if (!text.startsWith("# ", from)) return null;
  const nl = text.indexOf("\n", from);
  const heading = text.slice(from + 2, nl < 0 ? text.length : nl).trim();
  return heading ? { text: heading, end: nl < 0 ? text.length : nl + 1 } : null;
}

/** The text of the level-1 heading the body opens with, or null. */
export function leadingHeading(text: string): string | null {
  return leadingOf(text)?.text ?? null;
}

/** Whether a heading's text repeats the note's title, or for a daily note its date. */
export function isTitleHeading(note: VaultRecord, heading: string): boolean {
  const key = normaliseText(heading);
  if (key === normaliseText(noteTitle(note) ?? displayTitle(note))) return true;
  const body = note["body"];
  const date = body && typeof body === "object" ? (body as Record<string, unknown>)["date"] : undefined;
  return typeof date === "string" && key === normaliseText(longDate(date));
}

/** The body after its title heading's line, or the whole body when it has none. */
function withoutTitleHeading(note: VaultRecord, text: string): string {
  const leading = leadingOf(text);
  return leading && isTitleHeading(note, leading.text) ? text.slice(leading.end) : text;
}

export function notePreview(state: { bodyOf(id: string): string }, note: VaultRecord, max = 160): string {
  return plainPreview(withoutTitleHeading(note, state.bodyOf(note.id)), max);
}

/** Whether the body holds nothing, or nothing but its title heading. */
export function isBodyEmpty(note: VaultRecord, text: string): boolean {
  if (typeof text !== "string" || text.trim() === "") return true;
  const rest = withoutTitleHeading(note, text);
  return rest !== text && rest.trim() === "";
}
