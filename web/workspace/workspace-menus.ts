// The tab, pane and note menus of the workspace, as the overlays' menu entries.
import { tick } from "svelte";
import { recordRoute, type VaultState } from "../core/index";
import { dispatch } from "../frame/dispatch";
import { ui } from "../frame/registry/registry";
import type { MenuItem } from "../overlays/index";
import { entryMenuItems } from "./entries/entry-actions";
import { paneMenu, tabMenu, type AppCommand, type MenuEntry, type PaneMenuAction, type TabMenuAction } from "./tab-menus";
import type { NoteWorkspace } from "./workspace.svelte";

/** What the workspace's menus reach beyond the workspace itself. */
export interface MenuCommands {
  noteWindows: boolean;
  settings?: () => void;
  help: () => void;
  appCommands: readonly AppCommand[];
  runAppCommand: (id: string) => void;
}

function items<A>(entries: readonly MenuEntry<A>[], run: (action: A) => void): MenuItem[] {
  return entries.map((entry) =>
    "separator" in entry
      ? { separator: true }
      : {
          label: entry.label,
          disabled: entry.disabled,
          ...(entry.hint ? { hint: entry.hint } : {}),
          ...(entry.key ? { kbd: entry.key.toLowerCase().replaceAll("-", "+") } : {}),
          run: () => run(entry.action),
        },
  );
}

export function tabMenuItems(ws: NoteWorkspace, id: string, commands: MenuCommands): MenuItem[] {
  const entries = tabMenu({ layout: ws.layout, id, pinned: ws.pinned, noteWindows: commands.noteWindows });
  return items<TabMenuAction>(entries, (action) => {
    switch (action.op) {
      case "move":
        void ws.moveTab(id, action.target);
        break;
      case "pin":
      case "unpin":
        void ws.togglePin(id);
        break;
      case "side-pane":
        void ws.addNotePane(id);
        break;
      case "new-window":
        void ws.openInWindow(id);
        break;
      case "move-to-window":
        void ws.openInWindow(id, true);
        break;
    }
  });
}

export function paneMenuItems(ws: NoteWorkspace, pane: number, commands: MenuCommands): MenuItem[] {
  const entries = paneMenu({
    layout: ws.layout,
    pane,
    pinned: ws.pinned,
    noteWindows: commands.noteWindows,
    allNotes: true,
    settings: commands.settings !== undefined,
    appCommands: commands.appCommands,
    focusMode: ws.sidebar.focusMode,
  });
  return items<PaneMenuAction>(entries, (action) => {
    switch (action.op) {
      case "new-tab":
        void ws.newTab(pane);
        break;
      case "new-note":
        void ws.newNote(pane);
        break;
      case "new-pane":
        void ws.openPane();
        break;
      case "new-window":
        void ws.openInWindow(action.id);
        break;
      case "close-tabs":
        void ws.closeTabs(pane, action.scope);
        break;
      case "close-pane":
        void ws.closePane(pane);
        break;
      case "join-panes":
        void ws.joinPanes(pane);
        break;
      case "help":
        commands.help();
        break;
      case "all-notes":
        void ws.allNotes();
        break;
      case "settings":
        commands.settings?.();
        break;
      case "app":
        commands.runAppCommand(action.id);
        break;
      case "focus-mode":
        ws.sidebar.setFocusMode(!ws.sidebar.focusMode);
        break;
    }
  });
}

/** "Note actions" of a pane's note; pane 1 has the fuller list. */
export function noteMenuItems(ws: NoteWorkspace, pane: number, state: VaultState, commands: MenuCommands): MenuItem[] {
  const id = ws.shownNote(pane);
  const note = id === null ? undefined : state.get(id);
  if (!note || id === null) return [];
  const details = { label: "Note details", run: () => ws.toggleDetails(pane, "details") };
  const window = commands.noteWindows ? [{ label: "Open in new window", run: () => void ws.openInWindow(id) }] : [];
  if (pane > 1) return [...window, details];

  const pinned = ws.pinned.includes(id);
  const full = ws.layout.length >= 3;
  const actions = ui.actionsFor(note, state);
  const archiveOrDelete = (action: { id: string }) => /archive|delete/.test(action.id);
  const page = actions.filter((action) => !archiveOrDelete(action));
  const last = actions.filter(archiveOrDelete);
  const run = (action: (typeof actions)[number]) => () => void action.run?.(note, state);
  return [
    { label: pinned ? "Unpin tab" : "Pin tab", run: () => void ws.togglePin(id) },
    { separator: true },
    { label: "Add note pane", disabled: full ? "Three panes are already open." : false, run: () => void ws.addNotePane() },
    ...window,
    details,
    { label: "Reveal in file tree", run: () => revealInTree(ws) },
    { separator: true },
    { label: "Outline", run: () => ws.toggleDetails(pane, "outline") },
    ...(page.length ? [{ separator: true }, ...page.map((action) => ({ label: action.label, run: run(action) }))] : []),
    { separator: true },
    ...(last.length
      ? last.map((action) => ({ label: action.label, run: run(action) }))
      : [{ label: "Archive note", run: () => void archive(ws, id, recordRoute(note)) }]),
  ];
}

/** Shows Files with the current note as the tree's keyboard row. */
export function revealInTree(ws: NoteWorkspace): void {
  ws.sidebar.showView("files");
  // The tree mounts with the sidebar; it reveals once it is there.
  void tick().then(() => ws.sidebar.tree?.revealCurrent());
}

/** Entry actions that make no sense from inside the note itself. */
const NOT_FROM_NOTE = new Set(["Open", "Move up", "Move down", "Move up in folder", "Move down in folder"]);

/** The note's own items in its editor's context menu; each detail item first makes the note's pane active. */
export function noteSettingsItems(ws: NoteWorkspace, pane: number): MenuItem[] {
  const id = ws.shownNote(pane);
  const entries = id === null ? [] : entryMenuItems(ws, id, { sort: ws.sidebar.treeSort, list: "files" }).filter((item) => !NOT_FROM_NOTE.has(item.label ?? ""));
  // A separator the filter left first has nothing to separate.
  while (entries[0]?.separator) entries.shift();
  return [
    { label: "Note details", run: () => ws.toggleDetails(pane, "details") },
    { label: "Outline", run: () => ws.toggleDetails(pane, "outline") },
    { label: "Backlinks", run: () => ws.toggleDetails(pane, "links") },
    ...(entries.length ? [{ separator: true }, ...entries] : []),
  ];
}

/** Archives a note after storing what was typed; the library lists it for restoring. */
async function archive(ws: NoteWorkspace, id: string, route: string): Promise<void> {
  await ws.run(async () => {
    const done = await dispatch("page.archive", { id });
    if (done && ws.host.router.state.hash === route) ws.host.router.go("#/notes?library=all");
  });
}
