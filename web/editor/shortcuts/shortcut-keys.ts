// A key in the editor library's notation (`Mod-Alt-1`) as the shortcut list shows it.

const KEPT = new Set(["Shift", "Backspace", "Tab", "\\"]);

/** The key's parts joined by " + ": Mod is Ctrl (⌘ on Apple), Alt is Alt (⌥), others upper-cased; no key is "—". */
export function shortcutKeysText(key: string | null, apple: boolean): string {
  if (!key) return "—";
  // A trailing "-" after a separator is the minus key itself.
  const parts = key.endsWith("--") ? [...key.slice(0, -2).split("-"), "-"] : key.split("-");
  return parts
    .map((part) => {
      if (part === "Mod") return apple ? "⌘" : "Ctrl";
      if (part === "Alt") return apple ? "⌥" : "Alt";
      return KEPT.has(part) ? part : part.toUpperCase();
    })
    .join(" + ");
}
