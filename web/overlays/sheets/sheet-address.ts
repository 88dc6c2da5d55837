// The `sheet` query parameter: "<kind>", "<kind>/<id>" or "<kind>/k=v;k=v". Keys and values
// carry "%", ";" and "=" percent-encoded, so an id with "=" or a title with ";" reads back as
// written; everything else is left as typed, so plain addresses look the same as before.

export type SheetArgs = Record<string, string>;

export interface SheetAddress {
  kind: string;
  args: SheetArgs;
}

/** What a caller may hand over: values become text, null and undefined are left out. */
export type SheetArgsInput = Readonly<Record<string, string | number | boolean | null | undefined>>;

const encode = (text: string) => text.replace(/[%;=]/g, (ch) => `%${ch.charCodeAt(0).toString(16).toUpperCase()}`);

/** Decodes each run of escapes; a run that is not valid UTF-8 stays as typed, as does a lone "%". */
function decode(text: string): string {
  if (!text.includes("%")) return text;
  return text.replace(/(?:%[0-9a-fA-F]{2})+/g, (run) => {
    try {
      return decodeURIComponent(run);
    } catch {
      return run;
    }
  });
}

export function parseSheetAddress(text: string): SheetAddress {
  const slash = text.indexOf("/");
  if (slash < 0) return { kind: text, args: {} };
  const kind = text.slice(0, slash);
  const rest = text.slice(slash + 1);
  if (rest === "") return { kind, args: {} };
  // A raw "=" can only come from the pair form: written values carry theirs encoded.
  if (!rest.includes("=")) return { kind, args: { id: decode(rest) } };
  const args: SheetArgs = {};
  for (const pair of rest.split(";")) {
    if (pair === "") continue;
    const mark = pair.indexOf("=");
    const key = decode(mark < 0 ? pair : pair.slice(0, mark));
    args[key] = mark < 0 ? "" : decode(pair.slice(mark + 1));
  }
  return { kind, args };
}

export function formatSheetAddress(kind: string, args: SheetArgsInput = {}): string {
  const entries = Object.entries(args).flatMap(([key, value]) => (value === null || value === undefined ? [] : [[key, String(value)] as const]));
  if (entries.length === 0) return kind;
  if (entries.length === 1 && entries[0]![0] === "id") return `${kind}/${encode(entries[0]![1])}`;
  return `${kind}/${entries.map(([key, value]) => `${encode(key)}=${encode(value)}`).join(";")}`;
}

/** The placeholder's title: hyphens read as blanks, the first letter capitalised. */
export function sheetKindTitle(kind: string): string {
  const text = kind.replace(/-/g, " ");
  return text.charAt(0).toUpperCase() + text.slice(1);
}
