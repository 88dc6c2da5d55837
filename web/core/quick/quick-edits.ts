// Edits of a quick-add line that the parse line offers: un-reading a chip, taking the suggestion.
import type { QuickChip, QuickSuggestion } from "./quick-parse";

/** Quotes the chip's text, so the line reads it as title words from then on. */
export function removeChip(text: string, chip: Pick<QuickChip, "start" | "end" | "raw">): string {
  return `${text.slice(0, chip.start)}"${chip.raw}"${text.slice(chip.end)}`;
}

/** Replaces the suggested word by its mention. */
export function acceptSuggestion(text: string, suggestion: Pick<QuickSuggestion, "start" | "end" | "insert">): string {
  return text.slice(0, suggestion.start) + suggestion.insert + text.slice(suggestion.end);
}
