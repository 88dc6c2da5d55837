// What the formatting toolbar and its "More formatting" menu show: the buttons' texts and
// hints, and the menu's entries with their symbols, all read from the one command table.
import { formatCommand, type FormatId } from "../format/format-commands";

/** "Mod-Alt-1" → "Ctrl/⌘ Alt 1": the way the app's hints write keys. */
export function keyHint(key: string | null): string {
  if (!key) return "";
  return key
    .split("-")
    .map((part) => (part === "Mod" ? "Ctrl/⌘" : part.length === 1 ? part.toUpperCase() : part))
    .join(" ");
}

export interface ToolbarButton {
  id: FormatId;
  text: string;
  label: string;
  hint: string;
}

function button(id: FormatId, text: string): ToolbarButton {
  const command = formatCommand(id);
  const keys = keyHint(command.key);
  return { id, text, label: command.label, hint: keys ? `${command.label} · ${keys}` : command.label };
}

/** The eleven format buttons; the twelfth opens the menu. */
export const TOOLBAR_BUTTONS: readonly ToolbarButton[] = [
  button("bold", "B"),
  button("italic", "I"),
  button("text", "P"),
  ...([1, 2, 3, 4, 5, 6] as const).map((n) => button(`h${n}`, `H${n}`)),
  button("bullet", "•"),
  button("checklist", "☑"),
];

export interface MoreEntry {
  id: FormatId;
  symbol: string;
  label: string;
}

const entry = (id: FormatId, symbol: string): MoreEntry => ({ id, symbol, label: formatCommand(id).label });

export const MORE_ENTRIES: readonly MoreEntry[] = [
  entry("numbered", "1."),
  entry("quote", "“"),
  entry("strike", "S̶"),
  entry("inline-code", "</>"),
  entry("code-block", "</>"),
  entry("link", "↗"),
  entry("divider", "—"),
  entry("table", "▦"),
  entry("clear", "Tx"),
];

/** Whether a button shows as pressed, for the buttons that have a state. */
export function pressedOf(id: FormatId, pressed: { bold: boolean; italic: boolean; level: number }): boolean | undefined {
  if (id === "bold") return pressed.bold;
  if (id === "italic") return pressed.italic;
  if (id === "text") return pressed.level === 0;
  const heading = /^h([1-6])$/.exec(id);
  return heading ? pressed.level === Number(heading[1]) : undefined;
}
