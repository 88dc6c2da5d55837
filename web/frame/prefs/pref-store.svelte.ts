// The window's preferences: the open vault's stored values over the defaults. Reads go through
// one merged view, built when first read and kept until the next install or write; screens that
// read a preference redraw when it changes.
import { untrack } from "svelte";
import type { Prefs } from "../../core/index";

export type PrefsChange = (next: Prefs, previous: Prefs) => void;

function deepFreeze<T>(value: T): T {
  if (typeof value === "object" && value !== null) {
    for (const member of Object.values(value)) deepFreeze(member);
    Object.freeze(value);
  }
  return value;
}

/** The value of every key the stored preferences lack. Frozen: values are shared, never edited in place. */
export const PREF_DEFAULTS: Readonly<Prefs> = deepFreeze({
  theme: "dark",
  "sidebar.business": "expanded",
  "sidebar.realestate": "expanded",
  trees: {},
  terminal: { open: false },
  recent: [],
  usage: {},
  deviceName: "mac",
  collapsed: {},
  panes: {},
  "todos.layout": {},
  "todos.group": {},
});

const DEVICE_LOCAL = new Set(["theme", "panes", "deviceName", "dnd.touch", "amounts.hidden"]);

/** Keys that belong to this device rather than to the vault; the only ones read in lock mode. */
export function isDeviceLocal(key: string): boolean {
  return DEVICE_LOCAL.has(key) || key.startsWith("sidebar.") || key.startsWith("lock.");
}

class PrefStore {
  #installed: Prefs = {};
  #onChange: PrefsChange | undefined;
  #merged: Prefs | null = null;
  // Bumped on every install and write; reading it is what makes a reader depend on the view.
  #version = $state(0);

  install(prefs: Prefs, onChange?: PrefsChange): void {
    this.#installed = prefs;
    this.#onChange = onChange;
    this.#merged = null;
    this.#version += 1;
  }

  view(): Prefs {
    void this.#version;
    this.#merged ??= merge(this.#installed);
    return this.#merged;
  }

  set(key: string, value: unknown): void {
    // Untracked: a write from inside an effect must not make the effect depend on what it wrote.
    const previous = untrack(() => this.view());
    const next = { ...previous };
    if (value === undefined) delete next[key];
    else next[key] = value;
    this.#installed = next;
    // A dropped key reads as its default again; the change function still sees it gone.
    this.#merged = value === undefined && key in PREF_DEFAULTS ? { ...next, [key]: PREF_DEFAULTS[key] } : next;
    this.#version += 1;
    this.#onChange?.(next, previous);
  }
}

function merge(installed: Prefs): Prefs {
  const merged: Prefs = { ...PREF_DEFAULTS };
  const lockMode = Boolean(installed["lock.db"]);
  for (const [key, value] of Object.entries(installed)) {
    if (value === undefined || (lockMode && !isDeviceLocal(key))) continue;
    merged[key] = value;
  }
  return merged;
}

const store = new PrefStore();

/**
 * Installs the open vault's stored preferences and the function that writes changes; installing
 * `{}` with no function empties the store when the vault closes.
 */
export function installPrefs(prefs: Prefs, onChange?: PrefsChange): void {
  store.install(prefs, onChange);
}

/** The key's value in the merged view: stored, else its default, else undefined. */
export function getPref(key: string): unknown {
  return store.view()[key];
}

/** Replaces one key (undefined drops it) and hands the new and previous views to the change function. */
export function setPref(key: string, value: unknown): void {
  store.set(key, value);
}

export function updatePref(key: string, fn: (current: unknown) => unknown): void {
  store.set(key, fn(getPref(key)));
}
