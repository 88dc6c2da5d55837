import { isCalendarDay } from "../dates/date-forms";

export type NoteProperty =
  | { id: string; name: string; type: "text"; value: string }
  | { id: string; name: string; type: "number"; value: number }
  | { id: string; name: string; type: "checkbox"; value: boolean }
  | { id: string; name: string; type: "date"; value: string };

export const MAX_PROPERTIES = 100;

function validValue(type: unknown, value: unknown): boolean {
  switch (type) {
    case "text":
      return typeof value === "string" && value.length <= 4000;
    case "number":
      return typeof value === "number" && Number.isFinite(value);
    case "checkbox":
      return typeof value === "boolean";
    case "date":
      return isCalendarDay(value);
    default:
      return false;
  }
}

/** The first rule a note's property list breaks, as the message to show, or null. */
export function notePropertiesProblem(list: unknown): string | null {
  if (!Array.isArray(list) || list.length > MAX_PROPERTIES) return "A note can have up to 100 properties";
  const ids = new Set<string>();
  const names = new Set<string>();
  for (const entry of list as unknown[]) {
    if (typeof entry !== "object" || entry === null || Array.isArray(entry)) return "Enter a valid property value";
    const { id, name, type, value } = entry as Record<string, unknown>;
    if (typeof id !== "string" || id.length > 80 || ids.has(id)) return "Enter a valid property value";
    ids.add(id);
    const key = typeof name === "string" ? name.trim().toLowerCase() : "";
    if (typeof name !== "string" || name.length > 80 || !key || names.has(key)) {
      return "Give each property a unique name, up to 80 characters";
    }
    names.add(key);
    if (!validValue(type, value)) return "Enter a valid property value";
  }
  return null;
}
