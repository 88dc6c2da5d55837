// Key presses as combo texts ("mod+shift+k", "g t") and combos as key-cap labels.

/** The parts of a key event a combo is made from. */
export type KeyPress = Pick<KeyboardEvent, "key" | "code" | "ctrlKey" | "metaKey" | "altKey" | "shiftKey"> & {
  getModifierState?: (key: string) => boolean;
};

interface PlatformText {
  platform?: string;
  userAgent?: string;
}

/** Apple systems use the Command key where others use Ctrl. */
export function applePlatform(nav: PlatformText | undefined = globalThis.navigator): boolean {
  const text = nav?.platform || nav?.userAgent || "";
  return /Mac|iPhone|iPad/.test(text);
}

// With mod or alt held, these keys are named by their place on the keyboard, so Ctrl+[ is
// "mod+bracketleft" whatever the layout prints there.
const CODE_NAMES = new Map(Object.entries({
  BracketLeft: "bracketleft",
  BracketRight: "bracketright",
  Backslash: "backslash",
  Slash: "slash",
  Comma: "comma",
  Period: "period",
  Backquote: "backquote",
  Semicolon: "semicolon",
  Quote: "quote",
  Minus: "minus",
  Equal: "equal",
}));

const MODIFIERS = ["mod", "alt", "shift"];

function isSymbol(name: string): boolean {
  return [...name].length === 1 && !/^[a-z0-9]$/.test(name);
}

/**
 * On European layouts AltGr arrives as Ctrl+Alt with the AltGraph state set. When it prints
 * a character of its own (@ [ ] { } \ | on the Slovenian layout), that press is typing, not a
 * Ctrl+Alt shortcut. A real Ctrl+Alt press on a letter or digit key keeps its modifiers.
 */
export function typedWithAltGraph(event: KeyPress): boolean {
  return event.getModifierState?.("AltGraph") === true && isSymbol(event.key.toLowerCase());
}

export function comboOfEvent(event: KeyPress, apple = applePlatform()): string {
  const altGraph = typedWithAltGraph(event);
  const mod = apple ? event.metaKey : event.ctrlKey && !altGraph;
  const alt = event.altKey && !altGraph;
  const parts: string[] = [];
  if (mod) parts.push("mod");
  if (alt) parts.push("alt");

  const codeName = CODE_NAMES.get(event.code);
  let name: string;
  if (codeName !== undefined && (mod || alt)) name = codeName;
  else if (event.key === "?") name = "?";
  else name = event.key === " " ? "space" : event.key.toLowerCase();

  if (event.shiftKey && name !== "?" && !isSymbol(name)) parts.push("shift");
  parts.push(name);
  return parts.join("+");
}

/** A step's parts; a trailing "+" is the plus key itself ("mod++"). */
function partsOfStep(step: string): string[] {
  const parts = step.split("+");
  if (parts.length > 1 && parts.at(-1) === "" && parts.at(-2) === "") {
    parts.splice(-2, 2, "+");
  }
  return parts.filter((p) => p !== "");
}

function normaliseStep(step: string): string {
  const parts = partsOfStep(step.toLowerCase());
  const key = parts.pop() ?? "";
  const held = new Set(parts);
  const known = MODIFIERS.filter((m) => held.has(m));
  const other = [...held].filter((m) => !MODIFIERS.includes(m));
  return [...known, ...other, key].join("+");
}

/** Lower-cases each step and orders its modifiers mod, alt, shift: "Shift+Mod+K" → "mod+shift+k". */
export function normalise(combo: string): string {
  return combo.trim().split(/\s+/).map(normaliseStep).join(" ");
}

const KEY_CAPS = new Map(Object.entries({
  shift: "⇧",
  enter: "↵",
  escape: "esc",
  backspace: "⌫",
  arrowleft: "←",
  arrowright: "→",
  arrowup: "↑",
  arrowdown: "↓",
  bracketleft: "[",
  bracketright: "]",
  backslash: "\\",
  // The other keys named by their place show the character they carry on a US keyboard.
  slash: "/",
  comma: ",",
  period: ".",
  backquote: "`",
  semicolon: ";",
  quote: "'",
  minus: "-",
  equal: "=",
  space: "Space",
  tab: "⇥",
  home: "Home",
  end: "End",
}));

function keyCap(part: string, apple: boolean): string {
  if (part === "mod") return apple ? "⌘" : "Ctrl";
  if (part === "alt") return apple ? "⌥" : "Alt";
  return KEY_CAPS.get(part) ?? part.toUpperCase();
}

/** One key-cap label per key, in order: "mod+shift+k" → ["Ctrl", "⇧", "K"]. */
export function labels(combo: string, apple = applePlatform()): string[] {
  return combo
    .trim()
    .split(/\s+/)
    .flatMap((step) => partsOfStep(step))
    .map((part) => keyCap(part, apple));
}
