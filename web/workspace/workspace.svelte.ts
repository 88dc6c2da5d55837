// The notes workspace of one window: its tabs, panes, pins and details sidebar, and every
// operation on them. Each operation stores what was typed first and changes nothing when
// that fails. Pane 1 follows the address; panes 2 and 3 live here.
import { getContext, setContext, untrack } from "svelte";
import { hasBody, isFolder, noteTitle, recordRoute, type VaultRecord, type VaultState } from "../core/index";
import type { Router } from "../frame/routes/router.svelte";
import type { DetailsTab } from "./details/details";
import { closeTab, closeTabs, removeTab, UNPIN_FIRST, type CloseScope } from "./close-tabs";
import { followRoute } from "./follow-route";
import { copyLayout, MAX_PANES, takeOut, type Layout, type LayoutResult, type PaneGroup } from "./layout";
import { moveTab, type TabTarget } from "./move-tab";
import { createPaneHistory, type PaneHistory } from "./pane-history";
import { closePane, joinPanes, showInPane } from "./panes";
import { readPinned } from "./pinned";
import { NotesSidebar, type SidebarHost } from "./sidebar/notes-sidebar.svelte";
import { isEmptyTab, newEmptyTab } from "./tab-ids";

export const LIBRARY_ROUTE = "#/notes?library=all";
export const UP_TO_THREE = "Up to three panes are open.";
export const DIFFERENT_NOTE = "Choose a different note for this pane.";
export const THREE_NOTE_PANES = "Three note panes are already open.";
export const CREATE_FAILED = "Could not create a note";


export interface WorkspaceHost {
  router: Router;
  state(): VaultState;
  /** Flush all: stores every draft; rejects with the message to show. */
  flush(): Promise<void>;
  /** Creates a note and resolves its id, or null when the failure was already shown. */
  createNote(input: { title: string; body?: string; folder?: string }): Promise<string | null>;
  /** The title a new note gets: "Untitled", else the first free "Untitled {n}". */
  untitled(): string;
  readPinned(): unknown;
  writePinned(ids: string[]): void;
  announce(text: string): void;
  toast(message: string): void;
  /** Opens a note window; present only where the app offers note windows. */
  onWindow?: (id: string) => Promise<void>;
  /** Closes Settings when it is open; an address change leaves it. */
  closeSettings?(): void;
  /** The command palette, once there is one. */
  openPalette?(pane: number): void;
  /** The sidebar's preferences and surroundings; without it the sidebar keeps them in memory. */
  sidebar?: SidebarHost;
}

const message = (error: unknown) => (error instanceof Error ? error.message : String(error));

/** An active (not archived) note. */
export function activeNote(state: VaultState, id: string | null | undefined): VaultRecord | undefined {
  const rec = id ? state.get(id) : undefined;
  return rec && hasBody(rec) && !rec.archived ? rec : undefined;
}

/** The note an address opens in pane 1, if it names an active one. */
export function noteOfHash(state: VaultState, router: Router): string | null {
  const { route } = router.loc;
  if (route.kind !== "page" || route.page !== "notes") return null;
  const slug = route.params["slug"];
  return (slug === undefined ? undefined : activeNote(state, state.itemBySlug(slug)?.id))?.id ?? null;
}

/** The folder whose page the address shows, if it names a folder. */
export function folderOfHash(state: VaultState, router: Router): string | null {
  const { route } = router.loc;
  if (route.kind !== "page" || route.page !== "notes") return null;
  const rest = route.params["folder"];
  if (rest === undefined) return null;
  const rec = state.get(`folder:${rest}`);
  return rec && isFolder(rec) && !rec.archived ? rec.id : null;
}

/** Whether the address shows a notes page. */
export function onNotesPage(router: Router): boolean {
  const { route } = router.loc;
  return route.kind === "page" && route.page === "notes";
}

/** Whether the address is the bare notes page: no note, folder or library. */
export function isBareNotes(router: Router): boolean {
  const { route, query } = router.loc;
  return route.kind === "page" && route.page === "notes" && Object.keys(route.params).length === 0 && !query.has("library");
}

export function tabTitle(state: VaultState, id: string): string {
  if (isEmptyTab(id)) return "New tab";
  const rec = state.get(id);
  return (rec && noteTitle(rec)) || "Untitled";
}

/** Preferences kept in memory, for a workspace with no vault behind it. */
function memorySidebarHost(ws: NoteWorkspace): SidebarHost {
  const prefs = $state<Record<string, unknown>>({});
  return {
    pref: (key) => prefs[key],
    setPref: (key, value) => (prefs[key] = value),
    onNotesPage: () => onNotesPage(ws.host.router),
    goNotes: () => ws.host.router.go("#/notes"),
    closeSettings: () => ws.host.closeSettings?.(),
    phone: () => false,
  };
}

const unique = (ids: Iterable<string>) => [...new Set(ids)];

export class NoteWorkspace {
  readonly host: WorkspaceHost;

  /** Every open tab, all panes together, in order. */
  openTabs = $state<string[]>([]);
  /** Panes 2 and 3; pane 1 holds the open tabs none of them lists. */
  secondary = $state<PaneGroup[]>([]);
  /** The New tab page pane 1 shows in place of the address's note. */
  override1 = $state<string | null>(null);
  activePane = $state(1);
  pinned = $state<string[]>([]);
  detailsOpen = $state(false);
  detailsTab = $state<DetailsTab>("details");
  /** The message of an operation whose flush failed; shown on the workspace's alert line. */
  error = $state<string | null>(null);
  creating = $state(false);
  /** A note whose body takes focus when it is next shown. */
  focusBody = $state<string | null>(null);
  /** Bumped when a selected tab should take focus after the view updates. */
  focusTab = $state(0);
  /** A New tab page whose search field takes focus when it is shown. */
  focusSearch = $state<string | null>(null);

  #histories: PaneHistory[] = [];
  #windowing = new Set<string>();

  readonly sidebar: NotesSidebar;

  constructor(host: WorkspaceHost) {
    this.host = host;
    this.sidebar = new NotesSidebar(host.sidebar ?? memorySidebarHost(this));
  }

  readonly routeNote = $derived.by(() => noteOfHash(this.host.state(), this.host.router));

  /** What pane 1 shows: its New tab page, the address's note, the library, a note that is gone, or another page. */
  readonly routeFolder = $derived.by(() => folderOfHash(this.host.state(), this.host.router));

  /** What pane 1 shows: its New tab page, the address's note, a folder's page, the library, a note or folder that is gone, or another page. */
  readonly paneOne = $derived.by((): "new-tab" | "note" | "folder" | "library" | "unavailable" | "route" => {
    if (this.override1 !== null) return "new-tab";
    if (this.routeNote !== null) return "note";
    if (this.routeFolder !== null) return "folder";
    const { route } = this.host.router.loc;
    if (route.kind !== "page" || route.page !== "notes") return "route";
    return route.params["slug"] === undefined && route.params["folder"] === undefined ? "library" : "unavailable";
  });

  /** The panes as groups, listing only New tabs and active notes. */
  readonly layout: Layout = $derived.by(() => {
    const state = this.host.state();
    const listed = (id: string) => isEmptyTab(id) || activeNote(state, id) !== undefined;
    const elsewhere = new Set(this.secondary.flatMap((group) => group.ids));
    const first = this.openTabs.filter((id) => !elsewhere.has(id) && listed(id));
    const shown = this.override1 ?? this.routeNote;
    if (shown !== null && !first.includes(shown) && !elsewhere.has(shown)) first.push(shown);
    const groups: Layout = [{ ids: first, active: shown }];
    for (const group of this.secondary) {
      const ids = group.ids.filter(listed);
      if (ids.length === 0) continue;
      groups.push({ ids, active: group.active !== null && ids.includes(group.active) ? group.active : (ids.at(-1) ?? null) });
    }
    return groups;
  });

  paneCount = $derived(this.layout.length);

  /** The tab pane `pane` shows, or null. */
  shown(pane: number): string | null {
    return this.layout[pane - 1]?.active ?? null;
  }

  /** The note pane `pane` shows (not a New tab), or null. */
  shownNote(pane: number): string | null {
    const id = this.shown(pane);
    return id !== null && !isEmptyTab(id) ? id : null;
  }

  /** The note of the active pane, for details and renaming. */
  activeNoteId = $derived.by(() => this.shownNote(this.activePane));

  history(pane: number): PaneHistory | undefined {
    return this.#histories[pane - 2];
  }

  // ---- start-up and the address ----

  /** Opens the pinned notes; on the bare notes page the first of them is shown. */
  start(): void {
    const state = this.host.state();
    const pins = readPinned(this.host.readPinned()).filter((id) => activeNote(state, id));
    this.pinned = pins;
    this.openTabs = [...pins];
    const first = pins[0];
    if (first !== undefined && isBareNotes(this.host.router)) this.host.router.go(recordRoute(state.get(first)), { replace: true });
  }

  /** The address changed: its note joins pane 1 and leaves the others; Settings and any New tab page in pane 1 give way. */
  routeChanged(): void {
    const next = followRoute(this.layout, this.routeNote);
    this.#setGroups(next);
    this.override1 = null;
    this.host.closeSettings?.();
  }

  // ---- operations ----

  /** Runs `change` after flush all; a failed flush leaves everything as it was. */
  async run(change: () => void | Promise<void>): Promise<boolean> {
    try {
      await this.host.flush();
    } catch (error) {
      this.error = message(error);
      return false;
    }
    this.error = null;
    try {
      await change();
      return true;
    } catch (error) {
      this.host.toast(message(error));
      return false;
    }
  }

  select(pane: number, id: string): Promise<boolean> {
    return this.run(() => this.#select(pane, id));
  }

  /** Opens a note in a pane; a New tab page it replaces there closes. */
  open(pane: number, id: string): Promise<boolean> {
    return this.run(() => this.#open(pane, id));
  }

  newTab(pane = this.activePane): Promise<boolean> {
    return this.run(() => {
      const id = newEmptyTab();
      this.openTabs = [...this.openTabs, id];
      this.focusSearch = id;
      this.#showTab(pane, id);
    });
  }

  /** Creates "Untitled…" (or from a template's body) and opens it, its body ready for typing. */
  async newNote(pane = this.activePane, input: { body?: string; folder?: string } = {}): Promise<boolean> {
    if (this.creating) return false;
    this.creating = true;
    try {
      return await this.run(async () => {
        let id: string | null;
        try {
          id = await this.host.createNote({ title: this.host.untitled(), ...input });
        } catch (error) {
          throw new Error(message(error) || CREATE_FAILED);
        }
        if (id === null) return;
        this.focusBody = id;
        this.#open(Math.min(pane, this.layout.length), id);
      });
    } finally {
      this.creating = false;
    }
  }

  async closeTab(id: string): Promise<boolean> {
    if (this.pinned.includes(id)) {
      this.host.announce(UNPIN_FIRST);
      return false;
    }
    return this.run(() => this.#apply(closeTab(this.layout, id, this.pinned)));
  }

  /** Closes the active pane's shown tab; false when it shows none. */
  closeActiveTab(): boolean {
    const id = this.shown(this.activePane);
    if (id === null) return false;
    void this.closeTab(id);
    return true;
  }

  openPane(): Promise<boolean> {
    return this.run(() => {
      if (this.layout.length >= MAX_PANES) throw new Error(UP_TO_THREE);
      const id = newEmptyTab();
      this.openTabs = [...this.openTabs, id];
      this.secondary = [...this.#secondaryOf(this.layout), { ids: [id], active: id }];
      this.#histories.push(createPaneHistory());
      this.activePane = this.secondary.length + 1;
      this.focusTab++;
    });
  }

  /** Shows a note in a new pane: the given one, else the first open or other note no pane shows. */
  addNotePane(note?: string): Promise<boolean> {
    if (note === undefined && this.shownNote(1) === null) {
      if (this.host.openPalette) {
        this.host.openPalette(this.activePane);
        return Promise.resolve(true);
      }
      return this.openPane();
    }
    return this.run(() => this.#addNotePane(note));
  }

  threeNotePanes(): Promise<boolean> {
    return this.run(() => {
      while (this.layout.length < MAX_PANES) this.#addNotePane();
    });
  }

  toggleSplit(): Promise<boolean> {
    if (this.layout.length < 2) return this.addNotePane();
    return this.run(() => {
      this.secondary = [];
      this.#histories = [];
      this.activePane = 1;
    });
  }

  /** The pane's close button: its tabs fall back to pane 1. */
  dismissPane(pane: number): Promise<boolean> {
    return this.run(() => {
      if (pane < 2) return;
      const rest = this.#secondaryOf(this.layout);
      rest.splice(pane - 2, 1);
      this.#histories.splice(pane - 2, 1);
      this.secondary = rest;
      this.activePane = 1;
    });
  }

  /** "Close pane": its tabs join pane 1 (or pane 2, for pane 1). */
  closePane(pane: number): Promise<boolean> {
    return this.run(() => this.#apply(closePane(this.layout, pane)));
  }

  joinPanes(pane: number): Promise<boolean> {
    return this.run(() => this.#apply(joinPanes(this.layout, pane)));
  }

  closeTabs(pane: number, scope: CloseScope): Promise<boolean> {
    return this.run(() => this.#apply(closeTabs(this.layout, pane, scope, this.pinned)));
  }

  moveTab(id: string, target: TabTarget, announcement = "Tab moved."): Promise<boolean> {
    return this.run(() => {
      this.#apply(moveTab(this.layout, id, target));
      this.host.announce(announcement);
    });
  }

  /** A pane's tabs in a new order: they go first among the open tabs, everything else keeps its order. */
  reorder(pane: number, ids: string[], moved: string): Promise<boolean> {
    return this.run(() => {
      const set = new Set(ids);
      this.openTabs = [...ids, ...this.openTabs.filter((id) => !set.has(id))];
      if (pane >= 2) {
        const rest = this.#secondaryOf(this.layout);
        const group = rest[pane - 2];
        if (group) group.ids = [...ids];
        this.secondary = rest;
      }
      this.#storePins(this.pinned);
      const at = ids.indexOf(moved);
      this.host.announce(`Moved ${tabTitle(this.host.state(), moved)} to position ${at + 1} of ${ids.length}`);
    });
  }

  /** Next or previous tab of the active pane, round the end. */
  cycle(step: 1 | -1): boolean {
    const group = this.layout[this.activePane - 1];
    if (!group || group.ids.length === 0) return false;
    const at = group.active === null ? -1 : group.ids.indexOf(group.active);
    const next = group.ids[(at + step + group.ids.length) % group.ids.length]!;
    if (next !== group.active) void this.select(this.activePane, next).then(() => this.focusTab++);
    return true;
  }

  togglePin(id: string | null = this.shownNote(1)): Promise<boolean> {
    if (id === null || isEmptyTab(id)) return Promise.resolve(false);
    return this.run(() => {
      if (!this.openTabs.includes(id)) this.openTabs = [...this.openTabs, id];
      const pins = this.pinned.includes(id) ? this.pinned.filter((pin) => pin !== id) : [...this.pinned, id];
      this.#storePins(pins);
    });
  }

  /** Opens the tab's note in a note window, once at a time per tab; `move` then takes it out of its pane. */
  async openInWindow(id: string, move = false): Promise<boolean> {
    const open = this.host.onWindow;
    if (!open || isEmptyTab(id) || this.#windowing.has(id)) return false;
    this.#windowing.add(id);
    try {
      return await this.run(async () => {
        await open(id);
        if (move) this.#apply(removeTab(this.layout, id), { keepRoute: true });
      });
    } finally {
      this.#windowing.delete(id);
    }
  }

  /** Activates pane 1 and shows the All notes library there. */
  allNotes(): Promise<boolean> {
    return this.run(() => {
      this.activePane = 1;
      this.override1 = null;
      this.host.router.go(LIBRARY_ROUTE);
    });
  }

  /** Closes the sidebar when it shows a note; else makes `pane` active and opens it. */
  toggleDetails(pane = this.activePane, tab?: DetailsTab): boolean {
    if (this.detailsOpen && this.activeNoteId !== null && tab === undefined) {
      this.detailsOpen = false;
      return true;
    }
    if (this.shownNote(pane) === null) return false;
    this.activePane = pane;
    if (tab) this.detailsTab = tab;
    this.detailsOpen = true;
    return true;
  }

  /** Back in pane 2 or 3: the pane's history, passing over notes shown elsewhere or gone. */
  async historyStep(pane: number, step: 1 | -1): Promise<boolean> {
    const history = this.history(pane);
    if (!history) return false;
    return this.run(() => {
      const skip = this.#skipFor(pane);
      const id = step < 0 ? history.back(skip) : history.forward(skip);
      if (id === null) return;
      this.#apply(showInPane(this.layout, pane, id), { record: false });
    });
  }

  canStep(pane: number, step: 1 | -1): boolean {
    void this.layout;
    const history = this.history(pane);
    if (!history) return false;
    const skip = this.#skipFor(pane);
    return step < 0 ? history.canBack(skip) : history.canForward(skip);
  }

  // ---- the state itself ----

  #skipFor(pane: number) {
    const state = this.host.state();
    return (id: string) => !activeNote(state, id) || this.layout.some((group, i) => i !== pane - 1 && group.active === id);
  }

  #select(pane: number, id: string): void {
    if (pane >= 2 && !isEmptyTab(id)) return this.#apply(showInPane(this.layout, pane, id), { focus: false });
    if (isEmptyTab(id)) return this.#showTab(pane, id);
    this.override1 = null;
    this.activePane = 1;
    this.host.router.go(recordRoute(this.host.state().get(id)));
  }

  #open(pane: number, id: string): void {
    const replaced = this.shown(pane);
    this.#select(pane, id);
    if (replaced !== null && replaced !== id && isEmptyTab(replaced)) this.#forget(replaced);
  }

  /** Shows a tab the pane lists, or a New tab added to it. */
  #showTab(pane: number, id: string): void {
    if (pane <= 1) {
      this.override1 = id;
      this.activePane = 1;
    } else {
      const rest = this.#secondaryOf(this.layout);
      const group = rest[pane - 2];
      if (!group) throw new Error("This tab or pane is no longer available.");
      if (!group.ids.includes(id)) group.ids.push(id);
      group.active = id;
      this.secondary = rest;
      this.activePane = pane;
    }
  }

  #forget(id: string): void {
    this.openTabs = this.openTabs.filter((tab) => tab !== id);
    if (this.override1 === id) this.override1 = null;
    const rest = this.#secondaryOf(this.layout);
    for (const group of rest) takeOut(group, id);
    this.secondary = rest.filter((group) => group.ids.length > 0);
  }

  #addNotePane(note?: string): void {
    const layout = this.layout;
    const state = this.host.state();
    const shown = new Set(layout.map((group) => group.active));
    const candidate =
      note ??
      this.openTabs.find((id) => activeNote(state, id) && !shown.has(id)) ??
      state.itemsWithFacet("body").find((rec) => activeNote(state, rec.id) && !shown.has(rec.id))?.id;
    if (candidate === undefined || shown.has(candidate) || !activeNote(state, candidate)) throw new Error(DIFFERENT_NOTE);
    if (layout.length >= MAX_PANES) throw new Error(THREE_NOTE_PANES);
    const rest = this.#secondaryOf(layout).map((group) => ({ ids: group.ids.filter((id) => id !== candidate), active: group.active }));
    this.secondary = [...rest, { ids: [candidate], active: candidate }];
    if (!this.openTabs.includes(candidate)) this.openTabs = [...this.openTabs, candidate];
    const history = createPaneHistory();
    history.push(candidate);
    this.#histories.push(history);
    this.activePane = this.secondary.length + 1;
  }

  #secondaryOf(layout: Layout): PaneGroup[] {
    return copyLayout(layout.slice(1));
  }

  /** Takes groups as they are: open tabs in group order, panes 2 and 3 from groups 2 and 3. */
  #setGroups(layout: Layout): void {
    const before = this.secondary;
    this.openTabs = unique(layout.flatMap((group) => group.ids));
    this.secondary = copyLayout(layout.slice(1));
    // A pane keeps its history while it keeps any of its tabs.
    const histories = this.#histories;
    this.#histories = this.secondary.map((group) => {
      const from = before.findIndex((old) => old.ids.some((id) => group.ids.includes(id)));
      return (from >= 0 ? histories[from] : undefined) ?? createPaneHistory();
    });
    const pins = this.pinned.filter((id) => this.openTabs.includes(id));
    if (pins.length !== this.pinned.length) this.#storePins(pins);
  }

  #apply(result: LayoutResult, { keepRoute = false, record = true, focus = true }: { keepRoute?: boolean; record?: boolean; focus?: boolean } = {}): void {
    const [first = { ids: [], active: null }] = result.layout;
    this.#setGroups(result.layout);
    if (record) this.secondary.forEach((group, i) => group.active && !isEmptyTab(group.active) && this.#histories[i]?.push(group.active));
    const shown = first.active;
    if (shown !== null && isEmptyTab(shown)) {
      this.override1 = shown;
    } else {
      this.override1 = null;
      if (shown !== null) this.host.router.go(recordRoute(this.host.state().get(shown)));
      else if (!keepRoute) this.host.router.go(LIBRARY_ROUTE);
    }
    this.activePane = Math.max(1, Math.min(result.selected, result.layout.length));
    if (focus) this.focusTab++;
  }

  #storePins(pins: readonly string[]): void {
    const order = new Map(this.openTabs.map((id, i) => [id, i]));
    const sorted = [...pins].sort((a, b) => (order.get(a) ?? Infinity) - (order.get(b) ?? Infinity));
    this.pinned = sorted;
    untrack(() => this.host.writePinned(sorted));
  }
}

const CONTEXT = Symbol("note-workspace");

/** Makes the window's workspace reachable from the pages it shows. */
export function provideWorkspace(ws: NoteWorkspace): void {
  setContext(CONTEXT, ws);
}

export function workspaceOf(): NoteWorkspace {
  const ws = getContext<NoteWorkspace | undefined>(CONTEXT);
  if (!ws) throw new Error("This page is shown inside the notes workspace");
  return ws;
}
