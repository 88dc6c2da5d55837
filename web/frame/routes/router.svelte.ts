// One router per window: the current hash, its parsed location, and a back/forward counter of
// its own kept in each history entry's state, since the browser tells neither how far back nor
// how far forward one can go.
import { parseLocation, type Location } from "./parse-location";
import { withQuery, type QueryChanges } from "./with-query";

/** The parts of a window the router uses. */
export interface RouterWindow {
  location: { hash: string; replace?(url: string): void };
  history: {
    readonly state: unknown;
    pushState(state: unknown, unused: string, url?: string): void;
    replaceState(state: unknown, unused: string, url?: string): void;
    back(): void;
    forward(): void;
  };
  addEventListener(type: "popstate" | "hashchange", listener: () => void): void;
  removeEventListener(type: "popstate" | "hashchange", listener: () => void): void;
}

export interface RouterOptions {
  /** Reads the preferred calendar view; a reader that throws counts as none. */
  calendarView?: () => unknown;
}

export interface NavigateOptions {
  replace?: boolean;
}

const HOME = "#/inbox";

export class RouterState {
  hash = $state(HOME);
  canBack = $state(false);
  canForward = $state(false);
  today = $state("2026-01-01");
  phone = $state(false);
}

function koraOf(state: unknown): number | undefined {
  const kora = state !== null && typeof state === "object" ? (state as { kora?: unknown }).kora : undefined;
  return typeof kora === "number" && Number.isFinite(kora) ? kora : undefined;
}

/** The hash as the browser will show it once it is in the address, so equal targets compare equal. */
function normalHash(target: string): string {
  const hash = target.startsWith("#") ? target : `#${target}`;
  try {
    return new URL(hash, "http://router.invalid/").hash || hash;
  } catch {
    return hash;
  }
}

export class Router {
  readonly state = new RouterState();
  readonly #win: RouterWindow;
  readonly #calendarView: () => unknown;
  #position = 0;
  #highest = 0;
  #stop: (() => void) | null = null;

  #parsed: { hash: string; today: string; phone: boolean; view: unknown; loc: Location } | null = null;

  constructor(win: RouterWindow, options: RouterOptions = {}) {
    this.#win = win;
    this.#calendarView = options.calendarView ?? (() => undefined);
    this.state.hash = this.#locationHash();
  }

  /**
   * Parsed again only when the hash, today, phone or the preferred view changed. Not a derived
   * value, so the preference reader need not read reactive state; effects still track what it reads.
   */
  get loc(): Location {
    const { hash, today, phone } = this.state;
    const view = this.#preferredView();
    const last = this.#parsed;
    if (last && last.hash === hash && last.today === today && last.phone === phone && last.view === view) return last.loc;
    const loc = parseLocation(hash, { today, phone, calendarView: view });
    this.#parsed = { hash, today, phone, view, loc };
    return loc;
  }

  go(target: string, { replace = false }: NavigateOptions = {}): void {
    const hash = normalHash(target);
    if (hash === this.state.hash && !replace) return;
    const history = this.#win.history;
    if (!replace) {
      this.#position += 1;
      this.#highest = this.#position;
    }
    // A replaced entry keeps what else it carries, such as the mark of a reload after a failed load.
    const kept: unknown = replace ? history.state : null;
    const entry = { ...(kept !== null && typeof kept === "object" ? kept : {}), kora: this.#position };
    // Before the call: the fallback below fires popstate at once, and it must see this hash.
    this.state.hash = hash;
    try {
      if (replace) history.replaceState(entry, "", hash);
      else history.pushState(entry, "", hash);
    } catch {
      const location = this.#win.location;
      if (replace && typeof location.replace === "function") location.replace(hash);
      else location.hash = hash;
      // The entry the location made has no position; give it one if history lets us now.
      this.#replaceEntry(this.#position);
    }
    this.#flags();
  }

  back(): void {
    try {
      this.#win.history.back();
    } catch {
      // Nothing to go back to is no error.
    }
  }

  forward(): void {
    try {
      this.#win.history.forward();
    } catch {
      // Nothing to go forward to is no error.
    }
  }

  setQuery(changes: QueryChanges, options: NavigateOptions = {}): void {
    this.go(withQuery(this.state.hash, changes), options);
  }

  /** Installs the history listeners; returns the function that removes them. */
  start(): () => void {
    if (this.#stop) return this.#stop;
    const win = this.#win;
    const kora = koraOf(win.history.state);
    this.state.hash = this.#locationHash();
    if (kora !== undefined) {
      this.#position = kora;
      this.#highest = Math.max(this.#highest, kora);
    } else {
      this.#replaceEntry(this.#position, this.state.hash);
    }
    this.#flags();
    const onPopState = () => this.#popState();
    const onHashChange = () => this.#hashChange();
    win.addEventListener("popstate", onPopState);
    win.addEventListener("hashchange", onHashChange);
    this.#stop = () => {
      win.removeEventListener("popstate", onPopState);
      win.removeEventListener("hashchange", onHashChange);
      this.#stop = null;
    };
    return this.#stop;
  }

  #popState(): void {
    const kora = koraOf(this.#win.history.state);
    const hash = this.#locationHash();
    if (kora !== undefined) {
      this.#position = kora;
      // An entry written before a reload can lie beyond what this router has seen.
      this.#highest = Math.max(this.#highest, kora);
    } else if (hash !== this.state.hash) {
      this.#position += 1;
      this.#highest = this.#position;
      this.#replaceEntry(this.#position);
    }
    this.state.hash = hash;
    this.#flags();
  }

  #hashChange(): void {
    const hash = this.#locationHash();
    if (hash === this.state.hash) return;
    this.#position += 1;
    this.#highest = this.#position;
    this.#replaceEntry(this.#position);
    this.state.hash = hash;
    this.#flags();
  }

  /** Stamps the current entry with a position, keeping whatever state it already had. */
  #replaceEntry(position: number, url?: string): void {
    const history = this.#win.history;
    const state: unknown = history.state;
    const base = state !== null && typeof state === "object" ? state : {};
    try {
      if (url === undefined) history.replaceState({ ...base, kora: position }, "");
      else history.replaceState({ ...base, kora: position }, "", url);
    } catch {
      // The counter still holds; only a reload would lose this entry's position.
    }
  }

  #locationHash(): string {
    const hash = this.#win.location.hash;
    return hash && hash !== "#" ? hash : HOME;
  }

  #preferredView(): unknown {
    try {
      return this.#calendarView();
    } catch {
      return undefined;
    }
  }

  #flags(): void {
    this.state.canBack = this.#position > 0;
    this.state.canForward = this.#position < this.#highest;
  }
}

export function createRouter(win: RouterWindow, options?: RouterOptions): Router {
  return new Router(win, options);
}
