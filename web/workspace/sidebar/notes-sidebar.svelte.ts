// The notes sidebar of one window: which view it shows, whether it is hidden or the window is
// in focus mode, the filter text and the selection. Sort orders, expansion and focus mode are
// preferences; the rest lasts as long as the window.
import { getContext, setContext } from "svelte";
import { clearSelection, EMPTY_SELECTION, setVisible, type TreeSelection } from "../tree-selection";
import { readTreeSort, type TreeSort } from "../tree-sort";

export type SidebarView = "files" | "recent" | "bookmarks";

/** What the Files view offers the workspace. */
export interface TreeController {
  /** The folder a new note or folder goes in: the active row's, else the current note's or folder's, else the Inbox. */
  creationFolder(): string | null;
  /** Shows Files and opens the inline new-folder row in the folder. */
  createFolder(folder: string | null): void;
  setAllExpanded(flag: boolean): void;
  /** Expands the path to the current note, makes it the keyboard row and focuses the tree. */
  revealCurrent(): void;
  /** Focuses the tree on its keyboard row. */
  focus(): void;
}

export interface SidebarHost {
  pref(key: string): unknown;
  setPref(key: string, value: unknown): void;
  /** Whether the address shows a notes page. */
  onNotesPage(): boolean;
  /** Goes to "#/notes". */
  goNotes(): void;
  closeSettings(): void;
  phone(): boolean;
}

export class NotesSidebar {
  readonly host: SidebarHost;

  view = $state<SidebarView>("files");
  hidden = $state(false);
  /** On a phone the sidebar covers the page only while opened. */
  phoneOpen = $state(false);
  search = $state("");
  bookmarkedOnly = $state(false);
  selection = $state<TreeSelection>(EMPTY_SELECTION);
  /** The folder showing the inline new-folder row ("" for the root), or null. */
  creating = $state<string | null>(null);
  /** The folder whose name is being edited inline. */
  renaming = $state<string | null>(null);
  /** The tree's keyboard row. */
  activeRow = $state<string | null>(null);
  /** Bumped to ask the view to focus its search field. */
  focusSearchRequest = $state(0);
  /** Registered by the Files view while it is mounted. */
  tree = $state<TreeController | null>(null);

  constructor(host: SidebarHost) {
    this.host = host;
  }

  readonly focusMode = $derived.by(() => this.host.pref("notes.focus") === true);
  readonly treeSort: TreeSort = $derived.by(() => readTreeSort(this.host.pref("notes.treeSort")));

  /** Shown while a notes page is the route, outside focus mode, not hidden; on a phone only while opened. */
  readonly visible = $derived.by(() => this.host.onNotesPage() && !this.focusMode && !this.hidden && (!this.host.phone() || this.phoneOpen));

  setSort(sort: TreeSort): void {
    this.host.setPref("notes.treeSort", sort);
  }

  setFocusMode(flag: boolean): void {
    if (this.focusMode !== flag) this.host.setPref("notes.focus", flag);
  }

  showView(view: SidebarView): void {
    if (view !== this.view) this.selection = EMPTY_SELECTION;
    this.host.closeSettings();
    this.view = view;
    this.hidden = false;
    this.setFocusMode(false);
    if (this.host.phone()) this.phoneOpen = true;
    if (!this.host.onNotesPage()) this.host.goNotes();
  }

  /** A rail button of a view: hides the sidebar when it already shows that view. */
  railView(view: SidebarView): void {
    if (this.visible && this.view === view) this.hide();
    else this.showView(view);
  }

  hide(): void {
    this.hidden = true;
    this.phoneOpen = false;
  }

  /** `Mod-\`, the splitter's Enter. */
  toggle(): void {
    if (this.visible) this.hide();
    else this.showView(this.view);
  }

  /** The sidebar button: in focus mode it leaves focus mode instead. */
  button(): void {
    if (this.focusMode) this.showView(this.view);
    else this.toggle();
  }

  /** The "files", "recent" and "bookmarks" shortcuts. */
  focusSearch(view: SidebarView): void {
    this.showView(view);
    this.focusSearchRequest++;
  }

  /** The rows the list shows now; the selection keeps only those. */
  setVisibleRows(visible: readonly string[]): void {
    const next = setVisible(this.selection, visible);
    if (next.ids.length !== this.selection.ids.length || next.anchor !== this.selection.anchor || next.visible.join("\n") !== this.selection.visible.join("\n")) this.selection = next;
  }

  clearSelection(): void {
    if (this.selection.ids.length > 0 || this.selection.anchor !== null) this.selection = clearSelection(this.selection);
  }
}

const KEY = Symbol("notes-sidebar");

export function provideSidebar(sidebar: NotesSidebar): void {
  setContext(KEY, sidebar);
}

export function sidebarOf(): NotesSidebar {
  const sidebar = getContext<NotesSidebar | undefined>(KEY);
  if (!sidebar) throw new Error("No notes sidebar here");
  return sidebar;
}
