// Heading ids come from the heading's source text, folded as titles are, so that
// "Đakovo" and "Dakovo" give the same id.
import { normaliseText } from "../../core/index";

const MAX_SLUG = 60;
const OTHER = /[^a-z0-9]+/g;
const NOT_ASCII = /[^\x00-\x7f]/;

export function headingSlug(text: string): string {
  const source = typeof text !== "string" ? "" : NOT_ASCII.test(text) ? normaliseText(text) : text.toLowerCase();
  const dashed = source.replace(OTHER, "-");
  const start = dashed.startsWith("-") ? 1 : 0;
  const end = dashed.length > start && dashed.endsWith("-") ? dashed.length - 1 : dashed.length;
  return dashed.slice(start, Math.min(end, start + MAX_SLUG)) || "section";
}
