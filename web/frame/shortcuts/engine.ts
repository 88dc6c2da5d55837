// Runs the handler bound to a key combo: global bindings for the whole window, scoped sets
// while focus is inside their element, and two-step "g" sequences.
import { applePlatform, comboOfEvent, normalise } from "./combo";

/** Returning false lets the key's default action happen; the search still ends there. */
export type ShortcutHandler = (event: KeyboardEvent) => boolean | void;

export interface Binding {
  combo: string;
  fn: ShortcutHandler;
  allowInInput: boolean;
}

export type ShortcutMap = Record<string, ShortcutHandler>;

export interface ScopedOptions {
  /** Combos of the map that may run while a text field has focus. */
  allowInInput?: string[];
}

type ScopeElement = Pick<Element, "contains" | "isConnected">;

interface ScopedSet {
  element: ScopeElement;
  bindings: Binding[];
}

type ListenerHost = Pick<Document, "activeElement" | "addEventListener" | "removeEventListener">;

export interface EngineOptions {
  apple?: boolean;
  /** Milliseconds, for the window of a "g" sequence. */
  now?: () => number;
  document?: ListenerHost;
}

const SEQUENCE_WINDOW_MS = 1200;
const NOT_TYPED_INPUTS = new Set(["checkbox", "radio", "button", "submit", "range", "color"]);

interface EditableLike {
  tagName?: string;
  type?: string;
  isContentEditable?: boolean;
  shadowRoot?: { activeElement: unknown } | null;
}

/** Whether keys pressed in this element type text, following open shadow roots to their focus. */
export function isEditable(target: EventTarget | Element | null | undefined): boolean {
  let el = target as EditableLike | null | undefined;
  while (el?.shadowRoot?.activeElement) el = el.shadowRoot.activeElement as EditableLike;
  if (!el) return false;
  if (el.isContentEditable) return true;
  const tag = el.tagName?.toUpperCase();
  if (tag === "TEXTAREA" || tag === "SELECT") return true;
  return tag === "INPUT" && !NOT_TYPED_INPUTS.has((el.type ?? "text").toLowerCase());
}

function keyOf(combo: string): string {
  const step = combo.slice(combo.lastIndexOf(" ") + 1);
  return step.endsWith("++") || step === "+" ? "+" : step.slice(step.lastIndexOf("+") + 1);
}

/** A plain combo is one that types in a text field, so it stays out of them unless allowed. */
function isPlain(combo: string): boolean {
  if (combo.includes("mod+") || combo.includes("alt+")) return false;
  const key = keyOf(combo);
  return key !== "escape" && !/^f\d+$/.test(key);
}

function bindingsOf(map: ShortcutMap, options: ScopedOptions): Binding[] {
  const allowed = new Set((options.allowInInput ?? []).map(normalise));
  return Object.entries(map).map(([combo, fn]) => {
    const c = normalise(combo);
    return { combo: c, fn, allowInInput: allowed.has(c) };
  });
}

function removeFrom<T>(list: T[], item: T): void {
  const i = list.indexOf(item);
  if (i >= 0) list.splice(i, 1);
}

export interface ScopedHandle {
  /** Replaces the set's bindings, keeping its place among the sets. */
  update(map: ShortcutMap, options?: ScopedOptions): void;
  destroy(): void;
}

export interface ShortcutEngine {
  bind(combo: string, fn: ShortcutHandler, options?: { allowInInput?: boolean }): () => void;
  bindScoped(element: ScopeElement, map: ShortcutMap, options?: ScopedOptions): () => void;
  scoped(element: ScopeElement, map: ShortcutMap, options?: ScopedOptions): ScopedHandle;
  /** Adds the document keydown listener; the returned function removes it. */
  install(): () => void;
  handleKeydown(event: KeyboardEvent): void;
}

export function createShortcutEngine(options: EngineOptions = {}): ShortcutEngine {
  const apple = options.apple ?? applePlatform();
  const now = options.now ?? (() => performance.now());
  const host = options.document ?? globalThis.document;
  const globals: Binding[] = [];
  const sets: ScopedSet[] = [];
  let prefixAt: number | undefined;

  function runIn(list: readonly Binding[], combo: string, event: KeyboardEvent, editable: boolean): boolean {
    for (let i = list.length - 1; i >= 0; i--) {
      const b = list[i];
      if (!b || b.combo !== combo) continue;
      if (editable && !b.allowInInput && (isPlain(combo) || combo === "mod+backspace" || combo === "mod+delete")) {
        continue;
      }
      if (b.fn(event) !== false) {
        event.preventDefault();
        event.stopPropagation();
      }
      return true;
    }
    return false;
  }

  function run(combo: string, event: KeyboardEvent, editable: boolean): boolean {
    const focused = host.activeElement;
    // Handlers may unbind while they run; walk copies.
    for (const set of sets.slice().reverse()) {
      if (!set.element.isConnected || !focused || !set.element.contains(focused)) continue;
      if (runIn(set.bindings.slice(), combo, event, editable)) return true;
    }
    return runIn(globals.slice(), combo, event, editable);
  }

  function handleKeydown(event: KeyboardEvent): void {
    if (event.isComposing || event.key === "Dead" || event.defaultPrevented) return;
    const editable = isEditable(event.target);
    const combo = comboOfEvent(event, apple);
    const pending = prefixAt !== undefined && now() - prefixAt < SEQUENCE_WINDOW_MS;
    prefixAt = undefined;
    if (pending && !editable && run(`g ${combo}`, event, editable)) return;
    if (run(combo, event, editable)) return;
    if (!editable && combo === "g") {
      prefixAt = now();
      event.preventDefault();
    }
  }

  function scoped(element: ScopeElement, map: ShortcutMap, opts: ScopedOptions = {}): ScopedHandle {
    const set: ScopedSet = { element, bindings: bindingsOf(map, opts) };
    sets.push(set);
    return {
      update(next, nextOptions = {}) {
        set.bindings = bindingsOf(next, nextOptions);
      },
      destroy() {
        removeFrom(sets, set);
      },
    };
  }

  const listener = (event: Event) => handleKeydown(event as KeyboardEvent);

  return {
    bind(combo, fn, opts = {}) {
      const binding: Binding = { combo: normalise(combo), fn, allowInInput: opts.allowInInput ?? false };
      globals.push(binding);
      return () => removeFrom(globals, binding);
    },
    bindScoped(element, map, opts) {
      return scoped(element, map, opts).destroy;
    },
    scoped,
    install() {
      host.addEventListener("keydown", listener);
      return () => host.removeEventListener("keydown", listener);
    },
    handleKeydown,
  };
}
