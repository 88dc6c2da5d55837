// The one table of formatting commands: keys, toolbar, menus, the guide and the shortcut list
// all read it. Keys are written as the editor library writes them (`Mod` is Ctrl, ⌘ on Apple).

export type FormatId =
  | "bold"
  | "italic"
  | "text"
  | "h1"
  | "h2"
  | "h3"
  | "h4"
  | "h5"
  | "h6"
  | "bullet"
  | "numbered"
  | "checklist"
  | "quote"
  | "strike"
  | "inline-code"
  | "code-block"
  | "link"
  | "divider"
  | "table"
  | "clear";

export interface FormatCommand {
  id: FormatId;
  label: string;
  key: string | null;
  extraKeys: readonly string[];
}

const command = (id: FormatId, label: string, key: string | null, ...extraKeys: string[]): FormatCommand =>
  Object.freeze({ id, label, key, extraKeys: Object.freeze(extraKeys) });

const HEADINGS = ([1, 2, 3, 4, 5, 6] as const).map((n) => command(`h${n}`, `Heading ${n}`, `Mod-Alt-${n}`));

export const FORMAT_COMMANDS: readonly FormatCommand[] = Object.freeze([
  command("bold", "Bold", "Mod-b"),
  command("italic", "Italic", "Mod-i"),
  command("text", "Plain paragraph", "Mod-Alt-0"),
  ...HEADINGS,
  command("bullet", "Bullet list", "Mod-Shift-8"),
  command("numbered", "Numbered list", "Mod-Shift-7"),
  command("checklist", "Checklist", "Mod-Shift-9"),
  command("quote", "Quote", "Mod-Shift-."),
  command("strike", "Strikethrough", "Mod-Shift-x"),
  command("inline-code", "Inline code", "Mod-e", "Mod-`"),
  command("code-block", "Code block", "Mod-Shift-c", "Mod-Alt-c"),
  command("link", "Link", "Mod-Shift-k"),
  command("divider", "Divider", null),
  command("table", "Table", null),
  command("clear", "Clear formatting", "Mod-Shift-Backspace"),
]);

const BY_ID = new Map(FORMAT_COMMANDS.map((c) => [c.id, c]));

export function formatCommand(id: FormatId): FormatCommand {
  return BY_ID.get(id)!;
}

export function isFormatId(value: unknown): value is FormatId {
  return typeof value === "string" && BY_ID.has(value as FormatId);
}
