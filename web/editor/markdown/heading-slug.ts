// Heading ids come from the heading's source text, folded as titles are, so that
// "Đakovo" and "Dakovo" give the same id.
import { normaliseText } from "../../core/index";

const MAX_SLUG = 60;

export function headingSlug(text: string): string {
  const slug = normaliseText(typeof text === "string" ? text : "")
    .replace(/[^a-z0-9]+/g, "-")
    .replace(/^-|-$/g, "")
    .slice(0, MAX_SLUG);
  return slug || "section";
}
